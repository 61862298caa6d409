#pragma once

#include <string>

// Display name of a node's device type code 0-36; empty for any other code.
std::string GetDeviceTypeName(int code);
