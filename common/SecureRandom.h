#pragma once

#include <cstdint>
#include <optional>

// A number nobody may guess (a code that is worth something), from the operating system's
// cryptographic generator. Nothing when it cannot give one.
std::optional<std::uint32_t> SecureRandomUint32();
