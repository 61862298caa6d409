#pragma once

#include "common/SystemTime.h"

#include <string>

// "%u-%02u-%02u %02u:%02u:%02u": how the layouts print a date and time.
std::string PrintedDateTime(const SYSTEMTIME& time);
// "%010u": serial numbers and user ids.
std::string PrintedTenDigits(unsigned value);
