#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Payment notes are "Label: value;" pairs ("Fizetve: 1200; Fizetési mód: [01] KESZPENZHUF;
// Ügyintéző: anna;"). Labels are matched with exact case, at their first occurrence.

inline constexpr std::string_view kPaidLabel = "Fizetve: ";
inline constexpr std::string_view kPaidWithVoucherLabel = "Utalványért fizetve: ";
inline constexpr std::string_view kPayModeLabel = "Fizetési mód: ";
inline constexpr std::string_view kClerkLabel = "Ügyintéző: ";
inline constexpr std::string_view kChangeGivenLabel = "Visszajáró: ";

// The text after the label up to the next ';'; empty when the label is missing or no ';' follows
// (the guest report reads only closed fields).
std::string ClosedNoteField(std::string_view note, std::string_view label);
// The text after the label up to the next ';', or to the end when none follows; empty when the label
// is missing (the list rows of the events view).
std::string OpenNoteField(std::string_view note, std::string_view label);
// The largest amount a payment can have: the system keeps a payment's amount in 32 bits.
inline constexpr std::int64_t kMaxPaymentAmount = 2147483647;

// A field read as a signed decimal number (leading blanks and a sign allowed, 0 without digits);
// nothing when it lies beyond ±kMaxPaymentAmount, which no payment can have, so that it is told as
// unreadable instead of summed.
std::optional<std::int64_t> NoteAmount(std::string_view field);
// The sum of two amounts, held at the ends of the 64-bit range instead of wrapping.
std::int64_t AddAmounts(std::int64_t a, std::int64_t b);
