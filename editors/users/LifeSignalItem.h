#pragma once

#include <string>
#include <vector>

// One controller in the user info panel's life-signal tree: its "[bus/node/channel] name" text,
// whether its last life signal is fresh, and the lines under it (last start, last life signal, the
// note's lines).
struct LifeSignalItem {
    std::string text;
    bool alive = false;
    std::vector<std::string> lines;
};
