#pragma once

// The ticket desk's answer to an issue, by code (issuing/) or by card (cards/), with no group chosen.
inline constexpr const char* kNoGroupChosenMessage = "Kérem válasszon csoportot!";
