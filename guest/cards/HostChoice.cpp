/*
 * Turns the registration panel's host combo entries into the visit's target firm and person, and
 * keeps the chosen person selected across a refill of the person list by matching ids.
 */
#include "guest/cards/HostChoice.h"

#include <algorithm>

namespace {

// An entry is listed only when it indexes the vector, so the combo's -1 for typed text that
// matches nothing fails here.
template <typename T>
bool Listed(int entry, const std::vector<T>& entries) {
    return entry >= 0 && static_cast<std::size_t>(entry) < entries.size();
}

} // namespace

std::variant<VisitHost, std::string> ResolveVisitHost(int personEntry, const std::vector<HostPerson>& persons,
                                                      int firmEntry,
                                                      const std::vector<std::uint32_t>& firmIds) {
    if (!Listed(personEntry, persons))
        return std::string(kHostPersonNotFoundMessage);
    const HostPerson& person = persons[static_cast<std::size_t>(personEntry)];
    // Any person but entry 0 ("-") decides the firm as well, so the firm combo is not read; e.g.
    // entry 2 gives persons[2]'s firmId and id.
    if (personEntry != 0)
        return VisitHost{person.firmId, person.id};
    if (!Listed(firmEntry, firmIds))
        return std::string(kHostFirmNotFoundMessage);
    return VisitHost{firmIds[static_cast<std::size_t>(firmEntry)], 0};
}

int HostPersonEntryAfterRefill(const std::vector<HostPerson>& persons, std::uint32_t previousId) {
    if (previousId == 0)
        return 0;
    const auto found = std::find_if(persons.begin(), persons.end(), [previousId](const HostPerson& person) {
        return person.id == previousId;
    });
    return found == persons.end() ? 0 : static_cast<int>(found - persons.begin());
}
