#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class ISqlSession;

// A printed ticket's code opens doors, so nobody may guess one: 32 bits from the cryptographic
// generator, redrawn until it has ten digits. Nothing when the generator gives nothing.
using TicketCodeSource = std::function<std::optional<std::uint32_t>()>;
std::optional<std::uint32_t> DrawTicketCode();

// How many lookups the search makes before it gives up, so that a full table cannot hold the window.
inline constexpr int kTicketCodeAttempts = 20;

// A ten-digit code that no `users` row holds, looked up on the session's open slot; 0 when a lookup
// fails, the source gives nothing or no free code was found.
std::uint32_t GenerateUnusedCardCode(ISqlSession& session, const TicketCodeSource& source);
