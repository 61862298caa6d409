#pragma once

#include <string_view>

// Decimal digits only; the empty text counts as all digits (as the number 0).
bool IsAllDigits(std::string_view text);

// Compares two all-digit texts by the numbers they write, whatever their length: ids up to
// 4294967295 and card codes longer than any machine integer order as numbers. -1, 0 or 1.
int CompareDigitTexts(std::string_view first, std::string_view second);
// The same for texts whose leading zeros are already gone (see SignificantDigits).
int CompareSignificantDigits(std::string_view first, std::string_view second);
std::string_view SignificantDigits(std::string_view digits);

// A reference cell "[0000000042] Name" sorts by what follows its first "]" (the blank and the
// name); other texts stay as they are.
std::string_view StripReferenceId(std::string_view text);
