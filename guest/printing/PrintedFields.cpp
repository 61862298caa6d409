/*
 * Turns a SYSTEMTIME and an unsigned number into printed text, each through snprintf.
 */
#include "guest/printing/PrintedFields.h"

#include <cstdio>

std::string PrintedDateTime(const SYSTEMTIME& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%u-%02u-%02u %02u:%02u:%02u", unsigned{time.wYear},
                  unsigned{time.wMonth}, unsigned{time.wDay}, unsigned{time.wHour}, unsigned{time.wMinute},
                  unsigned{time.wSecond});
    return text;
}

std::string PrintedTenDigits(unsigned value) {
    char text[16];
    // Zero-padded to ten digits: 7 prints as 0000000007.
    std::snprintf(text, sizeof text, "%010u", value);
    return text;
}
