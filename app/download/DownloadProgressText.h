#pragma once

#include <cstdint>
#include <string>

// Where the download stands, as the message bar shows it before each user.
struct DownloadPosition {
    unsigned bus = 0;
    std::string busName;
    unsigned busPosition = 0; // among the present buses, from 1
    unsigned busCount = 0;
    unsigned node = 0;
    std::string deviceName;
    int nodePosition = 0;    // among the bus's written nodes, from 1
    int nodeCount = 0;       // the bus's downloadable nodes
    std::string nodeRowText; // the node list's row (shown for frame-family nodes)
    std::uint32_t userId = 0;
    std::string userName;
    unsigned userPosition = 0; // in the list of users, from 1
    unsigned userCount = 0;    // users taken from the list for this node
};

std::string FormatUserProgress(const DownloadPosition& position);
std::string FormatFrameUserProgress(const DownloadPosition& position);
std::string FormatInactiveUserProgress(const DownloadPosition& position);
