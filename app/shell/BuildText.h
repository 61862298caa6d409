#pragma once

#include <cstdint>
#include <string>

// The build line of the login dialog and the about box: "Build: (GMT+1) 2024-05-06 07:08:09", the
// program's link time in local time behind the standard offset of the local time zone (daylight
// saving not counted in the offset).
std::string GetBuildText();
// The year of the same link time, for the about box's notice line.
std::string GetBuildYearText();
// The database version this client speaks; the server's `version` row named database must equal it.
std::string GetClientDatabaseVersion();

// The build line for any link time, in the process's time zone.
std::string FormatBuildText(std::int64_t linkTimeUtc);
// Hours east of Greenwich of the local time zone's standard time, cut toward zero.
int StandardTimeOffsetHours();

// The program tells the library its own link time once at start; 0 (1970) until then.
void SetProgramLinkTime(std::int64_t secondsSinceEpoch);
std::int64_t ProgramLinkTime();
