/*
 * Turns stored cell texts into picker times, names the user's photo, proposes a pass end and
 * places a cover-cropped picture. PickerTimeOfCell takes a cell's fields apart, then round-trips
 * them through FormatDateTime and ParseDateTime so an impossible date falls back to the 1900
 * default. ExtendValidityEnd works on local times and formats the result the same way.
 */
#include "editors/users/UserEditorRules.h"

#include "common/DateTime.h"
#include "common/TextFormat.h"

#include <cstdio>

namespace {

// The length of "yyyy-MM-dd HH:mm:ss"; kDateLength below is the length of "yyyy-MM-dd".
constexpr std::size_t kDateTimeLength = 19;
constexpr std::size_t kDateLength = 10;

SYSTEMTIME FirstOf1900() {
    SYSTEMTIME time;
    time.wYear = 1900;
    time.wMonth = 1;
    time.wDay = 1;
    return time;
}

} // namespace

SYSTEMTIME PickerTimeOfCell(std::string_view cell) {
    // An empty cell has length 0 and takes this path too.
    if (cell.size() != kDateTimeLength && cell.size() != kDateLength)
        return FirstOf1900();
    SYSTEMTIME time;
    const unsigned year = ParseUnsignedAt(cell, 0, 4);
    const unsigned month = ParseUnsignedAt(cell, 5, 2);
    const unsigned day = ParseUnsignedAt(cell, 8, 2);
    // The raw digits are compared, not the parsed value, so a stored "0000-00-00" shows as
    // 1900-01-01.
    time.wYear = static_cast<std::uint16_t>(cell.substr(0, 4) == "0000" ? 1900 : year);
    time.wMonth = static_cast<std::uint16_t>(cell.substr(5, 2) == "00" ? 1 : month);
    time.wDay = static_cast<std::uint16_t>(cell.substr(8, 2) == "00" ? 1 : day);
    if (cell.size() == kDateTimeLength) {
        time.wHour = static_cast<std::uint16_t>(ParseUnsignedAt(cell, 11, 2));
        time.wMinute = static_cast<std::uint16_t>(ParseUnsignedAt(cell, 14, 2));
        time.wSecond = static_cast<std::uint16_t>(ParseUnsignedAt(cell, 17, 2));
    }
    // A picker cannot show an impossible date: such a cell reads as an empty one.
    const SYSTEMTIME checked = ParseDateTime(FormatDateTime(time));
    // A year of 0 is taken as the failed parse: a cell such as "2023-02-30" shows as the default.
    if (checked.wYear == 0)
        return FirstOf1900();
    return checked;
}

std::string UserPhotoName(std::uint32_t userId) {
    char name[24];
    // ".\" plus ten digits plus ".jpg" is 16 characters, inside the 24-byte buffer.
    std::snprintf(name, sizeof name, ".\\%010u.jpg", userId);
    return name;
}

std::string ExtendValidityEnd(std::string_view start, std::string_view end, long long minutes) {
    const SYSTEMTIME from = ParseDateTimeLocal(start);
    SYSTEMTIME to = ParseDateTimeLocal(end);
    // An end already before the start counts from the start, so an expired pass gets a full period
    // from now.
    if (CompareDateTime(from, to) > 0)
        to = from;
    // Example: 1800 minutes add 108000 seconds.
    AddSecondsToDateTime(to, minutes * 60);
    return FormatDateTime(to);
}

CoverPlace CoverCropPlace(const CoverPlace& frame, int pictureWidth, int pictureHeight) {
    // Degenerate sizes return the frame unchanged, which also keeps every division below away from
    // zero.
    if (pictureWidth <= 0 || pictureHeight <= 0 || frame.width <= 0 || frame.height <= 0)
        return frame;
    CoverPlace place = frame;
    // Widened to long long so that h * pictureWidth cannot overflow int.
    const long long w = frame.width;
    const long long h = frame.height;
    // The frame's ratio is smaller than the picture's, so the height fits and the width grows.
    // Example: frame 100x100, picture 200x100: grow (100*200/100-100)/2 = 50, left -50, width 200.
    if (static_cast<double>(w) / static_cast<double>(h) <
        static_cast<double>(pictureWidth) / static_cast<double>(pictureHeight)) {
        // Integer division truncates, so an odd overflow leaves the place one pixel short.
        const int grow = static_cast<int>((h * pictureWidth / pictureHeight - w) / 2);
        place.left -= grow;
        place.width += 2 * grow;
    } else {
        const int grow = static_cast<int>((w * pictureHeight / pictureWidth - h) / 2);
        place.top -= grow;
        place.height += 2 * grow;
    }
    return place;
}
