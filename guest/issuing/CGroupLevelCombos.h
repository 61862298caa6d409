#pragma once

#include "guest/issuing/CGuestDoorGroup.h"
#include "guest/issuing/GroupCascade.h"

#include <array>
#include <functional>
#include <vector>

#include <QMetaObject>

class QComboBox;

// The group text of an issuing panel while no group is chosen, and what it tells when the selectable
// groups changed under the operator's choice.
inline constexpr const char* kChooseGroupText = "[0000000000] Kérem válasszon!";
inline constexpr const char* kGroupListChangedMessage = "A választható csoportok listája megváltozott!";

// The three level combos through which an issuing panel picks a group by its path: each level's
// choice refills the next, keeping the entry of the same text where it is still listed, and the
// deepest level with a selection names the chosen group.
class CGroupLevelCombos {
public:
    // `onChosen` gets the index of the chosen group among the shown ones (-1: none) after each
    // change of a level; the combos belong to the panel.
    CGroupLevelCombos(const std::array<QComboBox*, 3>& combos, std::function<void(int chosen)> onChosen);
    ~CGroupLevelCombos();
    CGroupLevelCombos(const CGroupLevelCombos&) = delete;
    CGroupLevelCombos& operator=(const CGroupLevelCombos&) = delete;

    // Shows these groups: level 1 from its first entry, the deeper levels empty until Cascade.
    void Rebuild(const std::vector<CGuestDoorGroup>& groups);
    // Refills levels 2 and 3 from the current choices and reports the chosen group.
    void Cascade();
    int Chosen() const { return m_chosen; }
    const std::vector<CGuestDoorGroup>& Groups() const { return m_groups; }

private:
    void OnLevel1Changed();
    void OnLevel2Changed();
    void OnLevel3Changed();

    std::array<QComboBox*, 3> m_combos;
    std::function<void(int)> m_onChosen;
    std::array<QMetaObject::Connection, 3> m_connections;
    std::vector<CGuestDoorGroup> m_groups;
    std::array<std::vector<GroupLevelEntry>, 3> m_levels;
    int m_chosen = -1;
};
