/*
 * Maps device type codes to the way the download writes them, and gives each family's frame length
 * and user table size.
 */
#include "app/download/ControllerFamily.h"

DownloadFamily DownloadFamilyOf(int deviceType) {
    switch (deviceType) {
    case 16:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 33:
        return DownloadFamily::Frame;
    case kPacketControllerType:
        return DownloadFamily::Packet;
    case 31:
        return DownloadFamily::LongData;
    case 2:
    case 3:
    case 15:
        return DownloadFamily::ShortData;
    default:
        return DownloadFamily::None;
    }
}

// Only frame-family types use this; every type other than 16 and 33 gets 28.
std::size_t FramePayloadLength(int deviceType) {
    return deviceType == 16 || deviceType == 33 ? 16 : 28;
}

// The two node-command families get 1024; Frame, Packet and None all get 5000.
std::uint32_t UserTableSize(DownloadFamily family) {
    return family == DownloadFamily::LongData || family == DownloadFamily::ShortData ? 1024 : 5000;
}
