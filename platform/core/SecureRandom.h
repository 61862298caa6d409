#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace plat {

// Numbers nobody may guess (codes that are worth something), from the operating system's
// cryptographic generator. Nothing when it cannot give any.
bool FillSecureRandom(void* bytes, std::size_t count);
std::optional<std::uint32_t> SecureRandomUint32();

} // namespace plat
