#pragma once

#include <string>
#include <string_view>

// Holder names are stored with their own letters. Older desks wrote them through Windows-1252 with
// its best fit ('ő' became 'o') and the server read those bytes as Windows-1250; this gives that form,
// so that today's count still finds the uses they recorded. Equal to the name when it has no letter
// the old way changed.
std::string LegacyHolderName(std::string_view utf8Name);
