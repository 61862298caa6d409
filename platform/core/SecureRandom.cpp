/*
 * Draws random bytes from OpenSSL's RAND_bytes. A count above INT_MAX is refused because
 * RAND_bytes takes an int, and any failure gives false or nothing.
 */
#include "platform/core/SecureRandom.h"

#include <climits>
#include <openssl/rand.h>

namespace plat {

bool FillSecureRandom(void* bytes, std::size_t count) {
    if (count > static_cast<std::size_t>(INT_MAX))
        return false;
    return RAND_bytes(static_cast<unsigned char*>(bytes), static_cast<int>(count)) == 1;
}

std::optional<std::uint32_t> SecureRandomUint32() {
    std::uint32_t value = 0;
    if (!FillSecureRandom(&value, sizeof value))
        return std::nullopt;
    return value;
}

} // namespace plat
