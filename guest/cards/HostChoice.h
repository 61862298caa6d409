#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The host of a visit as the registration panel's two editable combos give it: the person's entry
// (entry 0 is "-") and the firm's.
struct HostPerson {
    std::uint32_t id = 0;
    std::uint32_t firmId = 0;
};

struct VisitHost {
    std::uint32_t targetFirm = 0;
    std::uint32_t targetPerson = 0;
    bool operator==(const VisitHost&) const = default;
};

inline constexpr const char* kHostPersonNotFoundMessage = "A keresett dolgozó nem található az adatbázisban!";
inline constexpr const char* kHostFirmNotFoundMessage = "A keresett cég nem található az adatbázisban!";

// The host, or the refusal to show: a person typed that matches no entry (-1) is refused, and so is a
// firm typed that matches none while the person is "-". A person's own firm is the target firm.
std::variant<VisitHost, std::string> ResolveVisitHost(int personEntry, const std::vector<HostPerson>& persons,
                                                      int firmEntry,
                                                      const std::vector<std::uint32_t>& firmIds);

// Where the person chosen before a refill stands among the new entries; "-" (0) when no longer listed.
int HostPersonEntryAfterRefill(const std::vector<HostPerson>& persons, std::uint32_t previousId);
