/*
 * Builds the file-store names under which an event's picture is asked for, and the user id of a
 * list reference. The default name comes from the event id alone. A note's bracketed name replaces
 * it only after the extension and ".." checks. The SQL statement reads the stored path that can
 * override both.
 */
#include "editors/users/EventImageNames.h"

#include "common/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Compares only the last ending.size() characters, ignoring letter case.
bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    // A text shorter than the ending cannot end with it, and the iterator arithmetic below would
    // step before its start.
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) {
                          // The cast to unsigned char keeps std::tolower defined for bytes above
                          // 127.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool IsAcceptableNoteName(std::string_view name) {
    // A name holding ".." is refused, so a typed note cannot step up out of the file store's
    // folder.
    return (EndsWithNoCase(name, ".jpg") || EndsWithNoCase(name, ".jpeg")) &&
           name.find("..") == std::string_view::npos;
}

} // namespace

std::string DefaultEventImageName(std::uint32_t eventId) {
    char name[32];
    // The id is zero-padded to ten digits: event 42 gives ".\event0000000042.jpg", 21 characters,
    // well inside the 32-byte buffer.
    std::snprintf(name, sizeof name, ".\\event%010u.jpg", eventId);
    return name;
}

std::string EventImageNameFromNote(std::string_view note, std::uint32_t eventId) {
    // This search is case-sensitive, so a note naming only ".JPG" keeps the default name.
    if (note.find(".jpg") == std::string_view::npos)
        return DefaultEventImageName(eventId);
    const std::size_t open = note.find('[');
    const std::size_t start = open == std::string_view::npos ? 0 : open + 1;
    // The closing bracket is searched from start, so a "]" before the "[" is not taken. Example:
    // "x [a.jpg] y" gives open 2, start 3, close 8 and the name "a.jpg".
    const std::size_t close = note.find(']', start);
    const std::string_view name =
        note.substr(start, close == std::string_view::npos ? std::string_view::npos : close - start);
    if (!IsAcceptableNoteName(name))
        return DefaultEventImageName(eventId);
    return std::string(name);
}

std::string BuildEventImagePathStatement(std::uint32_t eventId) {
    return "SELECT TRIM(`eventImagePath`) FROM `eventlist` WHERE `id`='" + std::to_string(eventId) +
           "' LIMIT 1";
}

std::uint32_t UserIdOfReference(std::string_view user) {
    // The reference's id field starts after its "[", so the digits are read from position 1.
    return ParseUnsignedAt(user, 1, 10);
}
