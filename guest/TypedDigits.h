#pragma once

#include <string>
#include <string_view>

// The text with 'ö' and 'Ö' (the key where '0' is on a Hungarian keyboard) read as '0'.
std::string WithOAsZero(std::string_view text);
