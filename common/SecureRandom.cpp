/*
 * Draws four bytes from OpenSSL's RAND_bytes and packs them big-endian into one number; any status
 * other than 1 gives nothing.
 */
#include "common/SecureRandom.h"

#include <openssl/rand.h>

std::optional<std::uint32_t> SecureRandomUint32() {
    unsigned char bytes[sizeof(std::uint32_t)];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes)
        value = (value << 8) | byte;
    return value;
}
