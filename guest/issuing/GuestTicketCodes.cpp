/*
 * Searches for a ticket code that no users row holds: each attempt draws from the source until a
 * value has ten digits, then asks the session whether any row's card code matches its text. Up to
 * kTicketCodeAttempts codes are tried; a source that gives nothing or a failing lookup ends the
 * search at once with 0.
 */
#include "guest/issuing/GuestTicketCodes.h"

#include "common/SecureRandom.h"
#include "views/frame/ISqlSession.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t kSmallestTenDigitCode = 1000000000u;
// Three in four draws have ten digits; this many below that in a row means the source is broken.
constexpr int kDrawsPerCode = 64;

std::optional<std::uint32_t> DrawTenDigits(const TicketCodeSource& source) {
    for (int draw = 0; draw < kDrawsPerCode; ++draw) {
        const std::optional<std::uint32_t> code = source();
        if (!code)
            return std::nullopt;
        // Values from 1000000000 up already print as ten digits, the width the lookup pads to.
        if (*code >= kSmallestTenDigitCode)
            return code;
    }
    return std::nullopt;
}

std::string CodeLookup(std::uint32_t code) {
    char statement[96];
    std::snprintf(statement, sizeof statement,
                  "SELECT `cardCode` FROM `users` WHERE `cardCode` LIKE '%010u' LIMIT 1", code);
    return statement;
}

} // namespace

std::optional<std::uint32_t> DrawTicketCode() {
    return SecureRandomUint32();
}

std::uint32_t GenerateUnusedCardCode(ISqlSession& session, const TicketCodeSource& source) {
    for (int attempt = 0; attempt < kTicketCodeAttempts; ++attempt) {
        const std::optional<std::uint32_t> code = DrawTenDigits(source);
        if (!code)
            return 0;
        bool taken = false;
        // Any returned row marks the code taken; a read other than kRead returns 0 without trying
        // further codes.
        if (session.Read(CodeLookup(*code), [&](const ResultRow&) { taken = true; }) !=
            ISqlSession::ReadResult::kRead)
            return 0;
        if (!taken)
            return *code;
    }
    return 0;
}
