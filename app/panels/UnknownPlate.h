#pragma once

#include <cstdint>
#include <string>

// An unrecognised licence plate waiting for the operator's decision, as the timer read it.
struct UnknownPlate {
    unsigned cameraId = 0;
    std::string plate;
    std::string time;
    std::string snapshotPath;
    std::uint32_t doorId = 0;
    std::uint32_t openDoorId = 0;
    std::string doorName;
};
