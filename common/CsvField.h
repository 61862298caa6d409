#pragma once

#include <string>
#include <string_view>

// A text field of a semicolon-separated file: quoted, its quotes doubled, when it holds the
// separator, a quote or a line break, so that no value can split its record or shift the columns
// after it. Any other text is written as it is, which keeps the files of ordinary data unchanged.
std::string CsvField(std::string_view text);
