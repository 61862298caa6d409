#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// One entry point for each parser of outside bytes: server rows and zipped results, zip archives,
// HTTP answers, XML answers, URLs, Base64, hexadecimal text, the code page in both directions, the
// settings file, a guest ticket's row with the fees computed from it, and the payment notes and the
// income rows whose amounts the reports sum. The libFuzzer programs that
// scripts/fuzz builds call them, and so does the suite that replays every input kept under
// tests/data/fuzz/<name>/, so that an input which broke a parser once is tried again on every run.
struct FuzzTarget {
    const char* name;
    void (*run)(const std::uint8_t* data, std::size_t size);
};

std::span<const FuzzTarget> FuzzTargets();
// Null for an unknown name.
const FuzzTarget* FindFuzzTarget(std::string_view name);

// A parser broke a promise of its own (a round trip that does not come back, a result larger than
// its input allows). The default handler prints the target and the promise and aborts, which is
// how libFuzzer learns that the input is worth keeping; the replay suite records a failure instead.
using FuzzFailureHandler = void (*)(const char* target, const char* promise);
void SetFuzzFailureHandler(FuzzFailureHandler handler);
