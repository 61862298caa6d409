#pragma once

#include <string>

// The users whose entry area differs from the area they are held to stay in; area 0 shows as
// `outsideText` (the language's word for the outside).
std::string BuildAntiPassbackErrorsSelect(const std::string& outsideText);
