#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// The user editor's rules without widgets: the pickers' reading of a cell, the photo's name and
// geometry, and the proposed end of a pass.

// The time a date-time picker shows for a cell: an empty cell is 1900-01-01 00:00:00; a 19-character
// "yyyy-MM-dd HH:mm:ss" or a 10-character "yyyy-MM-dd" text gives its fields, where a year "0000"
// reads 1900 and a month or day "00" reads 1, so a stored zero date shows as 1900-01-01. A text of
// another length, or one whose fields make no calendar date, shows as 1900-01-01 00:00:00 too.
SYSTEMTIME PickerTimeOfCell(std::string_view cell);

// The user's photo in the server's file store: ".\%010u.jpg".
std::string UserPhotoName(std::uint32_t userId);

// The end of a pass bought now: the later of start and end, plus the pass period. A text that is
// neither 19 nor 10 characters long reads as the zero date, so a user without an end gets start + period.
std::string ExtendValidityEnd(std::string_view start, std::string_view end, long long minutes);

// Where a picture is drawn so that it covers its frame, keeping its aspect ratio, centred: the frame
// widened (a picture wider than the frame) or heightened (a taller one) on both sides; what overflows the
// frame is cut off by the caller's clipping. Integer arithmetic, as the picture's pixels are counted.
struct CoverPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const CoverPlace&) const = default;
};
CoverPlace CoverCropPlace(const CoverPlace& frame, int pictureWidth, int pictureHeight);
