/*
 * Builds the message bar's progress text: the bus and node part, then the user part, each number
 * zero-padded and followed by its position and count in parentheses. Frame-family nodes add the
 * node list's row between the two parts, and an inactive user shows a fixed placeholder instead of
 * a name.
 */
#include "app/download/DownloadProgressText.h"

#include <cstdio>

namespace {

std::string ThreeDigits(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%03u", value);
    return text;
}

// Ten digits hold any 32-bit value, so every user id has the same width: 42 gives "0000000042".
std::string TenDigits(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%010u", value);
    return text;
}

template <typename Number>
std::string OfCount(Number position, Number count) {
    return "(" + std::to_string(position) + "/" + std::to_string(count) + ")";
}

std::string BusAndNode(const DownloadPosition& p) {
    return "BUS [" + ThreeDigits(p.bus) + "] " + p.busName + " " + OfCount(p.busPosition, p.busCount) +
           " / Node [" + ThreeDigits(p.node) + "] " + p.deviceName + " " +
           OfCount(p.nodePosition, p.nodeCount);
}

std::string User(const DownloadPosition& p, const std::string& name) {
    return " / User [" + TenDigits(p.userId) + "] " + name + " " + OfCount(p.userPosition, p.userCount);
}

} // namespace

std::string FormatUserProgress(const DownloadPosition& p) {
    return BusAndNode(p) + User(p, p.userName);
}

std::string FormatFrameUserProgress(const DownloadPosition& p) {
    return BusAndNode(p) + " / " + p.nodeRowText + User(p, p.userName);
}

std::string FormatInactiveUserProgress(const DownloadPosition& p) {
    return BusAndNode(p) + User(p, "<inactive>");
}
