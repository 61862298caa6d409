#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The base function codes a door may have: working by the reader's function keys (256), outside the
// time attendance (0), then the labels of the server's codes. A label holding "<" is not offered; its
// entry stays empty.
class FunctionCodeList {
public:
    FunctionCodeList();

    void Add(std::uint32_t code, std::string_view label);
    const std::vector<std::string>& Entries() const { return m_entries; }
    // The entry of the code, looked up by code so that gaps in the server's codes do not shift it;
    // empty for a code without one.
    std::string EntryOf(std::uint32_t code) const;

private:
    std::vector<std::string> m_entries;
    std::vector<std::uint32_t> m_codes;
};
