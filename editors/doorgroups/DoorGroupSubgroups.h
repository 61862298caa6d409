#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A door group's ordered subgroups and the groups that may still be added, each as "[%010u] name".
// Every operation says whether it changed anything, so that a no-op (up on the first member, a click
// beside the rows) never makes the panel ask about edits on closing.
class DoorGroupSubgroups {
public:
    DoorGroupSubgroups() = default;
    // The candidates are every other group in id order; the stored members, in their order, are taken
    // out of them. A member that is no candidate (the group itself, a group gone) is dropped.
    DoorGroupSubgroups(std::vector<std::string> candidates, const std::vector<std::uint32_t>& memberIds);

    const std::vector<std::string>& Available() const { return m_available; }
    const std::vector<std::string>& Members() const { return m_members; }
    std::vector<std::uint32_t> MemberIds() const;

    // The available row becomes the last member.
    bool Add(int availableRow);
    // The member goes back among the available ones, in id order.
    bool Remove(int memberRow);
    bool MoveUp(int memberRow);
    bool MoveDown(int memberRow);

private:
    std::vector<std::string> m_available;
    std::vector<std::string> m_members;
};

// The groups that include the group through one or more levels of subgroups (not the group itself,
// unless a cycle leads back to it), each once, from links (including group, included group).
std::vector<std::uint32_t> GroupsIncluding(std::uint32_t groupId,
                                           const std::vector<std::pair<std::uint32_t, std::uint32_t>>& links);
