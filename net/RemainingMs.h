#pragma once

#include <chrono>

// Milliseconds left until a deadline on the steady clock, never below 0: what one wait of poll() or
// a receive loop may take at most.
int RemainingMs(std::chrono::steady_clock::time_point deadline);
