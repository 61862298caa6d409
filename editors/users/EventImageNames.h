#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The names under which the user info panel asks the server's file store for an event's picture.

// The event's picture when nothing else names one: ".\event%010u.jpg".
std::string DefaultEventImageName(std::uint32_t eventId);

// The picture an event's note names: a note that holds ".jpg" names the text after its first "[" up to
// the next "]" (the text up to the first "]" without a "[", the rest of the note without a closing
// "]"). Notes can be typed by operators, so a name is taken only when it ends in ".jpg" or ".jpeg" and
// has no ".." in it; otherwise, and for a note without ".jpg", the default name stays.
std::string EventImageNameFromNote(std::string_view note, std::uint32_t eventId);

// The event's stored picture path, which overrides the note when it is set (the server trims it).
std::string BuildEventImagePathStatement(std::uint32_t eventId);

// The user id of a "[%010u] %s" text; 0 for an empty text.
std::uint32_t UserIdOfReference(std::string_view user);
