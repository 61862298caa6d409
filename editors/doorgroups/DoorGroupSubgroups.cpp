/*
 * Keeps a group's subgroups as two lists of "[id] name" texts, members and available. Adding or
 * removing takes an entry out of one list and puts it into the other. The file also computes which
 * groups include a given group through the subgroup links. Ids are read back from the texts with
 * ReadIdReference rather than stored beside them.
 */
#include "editors/doorgroups/DoorGroupSubgroups.h"

#include "views/frame/CellTexts.h"

#include <algorithm>
#include <set>

namespace {

bool IsRow(int row, std::size_t size) {
    return row >= 0 && static_cast<std::size_t>(row) < size;
}

} // namespace

DoorGroupSubgroups::DoorGroupSubgroups(std::vector<std::string> candidates,
                                       const std::vector<std::uint32_t>& memberIds)
    : m_available(std::move(candidates)) {
    for (const std::uint32_t id : memberIds) {
        // Each id is searched only among the remaining candidates, so a repeated member id is
        // added once; its second search fails because the first erased the text.
        const auto candidate =
            std::find_if(m_available.begin(), m_available.end(),
                         [id](const std::string& text) { return ReadIdReference(text) == id; });
        if (candidate == m_available.end())
            continue;
        m_members.push_back(*candidate);
        m_available.erase(candidate);
    }
}

std::vector<std::uint32_t> DoorGroupSubgroups::MemberIds() const {
    std::vector<std::uint32_t> ids;
    for (const std::string& member : m_members)
        ids.push_back(ReadIdReference(member));
    return ids;
}

bool DoorGroupSubgroups::Add(int availableRow) {
    if (!IsRow(availableRow, m_available.size()))
        return false;
    m_members.push_back(m_available[static_cast<std::size_t>(availableRow)]);
    // Erasing after the copy keeps one text in exactly one of the two lists.
    m_available.erase(m_available.begin() + availableRow);
    return true;
}

bool DoorGroupSubgroups::Remove(int memberRow) {
    if (!IsRow(memberRow, m_members.size()))
        return false;
    const std::string member = m_members[static_cast<std::size_t>(memberRow)];
    const std::uint32_t id = ReadIdReference(member);
    // The member goes before the first available text with a larger id, which keeps an id-ordered
    // list in order; with no larger id it goes to the end.
    const auto place = std::find_if(m_available.begin(), m_available.end(),
                                    [id](const std::string& text) { return ReadIdReference(text) > id; });
    m_available.insert(place, member);
    m_members.erase(m_members.begin() + memberRow);
    return true;
}

bool DoorGroupSubgroups::MoveUp(int memberRow) {
    // Row 0 cannot move up; it returns false, as does a row out of range.
    if (!IsRow(memberRow, m_members.size()) || memberRow == 0)
        return false;
    std::swap(m_members[static_cast<std::size_t>(memberRow)],
              m_members[static_cast<std::size_t>(memberRow - 1)]);
    return true;
}

bool DoorGroupSubgroups::MoveDown(int memberRow) {
    // memberRow + 1 must be a valid row, so the last member cannot move down, and a negative row
    // is refused too.
    if (!IsRow(memberRow + 1, m_members.size()) || memberRow < 0)
        return false;
    std::swap(m_members[static_cast<std::size_t>(memberRow)],
              m_members[static_cast<std::size_t>(memberRow + 1)]);
    return true;
}

std::vector<std::uint32_t>
GroupsIncluding(std::uint32_t groupId, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& links) {
    std::vector<std::uint32_t> found;
    std::set<std::uint32_t> seen;
    // Walks the links outward from the group: each group taken from pending adds every group that
    // lists it as a member, and seen admits each group once, so cycles end. Example: links (2,1),
    // (3,2), (1,3) from group 1 find 2, then 3, then 1, giving {1, 2, 3}.
    std::vector<std::uint32_t> pending = {groupId};
    while (!pending.empty()) {
        const std::uint32_t included = pending.back();
        pending.pop_back();
        for (const auto& [including, member] : links) {
            if (member != included || !seen.insert(including).second)
                continue;
            found.push_back(including);
            pending.push_back(including);
        }
    }
    // The walk order depends on the links, so the result is sorted to make it stable.
    std::sort(found.begin(), found.end());
    return found;
}
