/*
 * Keeps three combos in step so that each level lists only the path components under the choices
 * above it. Every refill runs with signals blocked and then calls the next level's handler
 * directly, so a change at level 1 refills levels 2 and 3 and ends in OnLevel3Changed, which
 * computes the chosen group and reports it.
 */
#include "guest/issuing/CGroupLevelCombos.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

void FillCombo(QComboBox* combo, const std::vector<GroupLevelEntry>& entries, const QString& remembered,
               bool keepRemembered) {
    // Blocked so clearing and refilling fire no level handler; the callers continue the chain
    // themselves.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const GroupLevelEntry& entry : entries)
        combo->addItem(QString::fromStdString(entry.text));
    // Example: level 2 showed "Adult" and the new entries list "adult" at position 1, so position
    // 1 is chosen, matched regardless of case; with no match the first entry is chosen.
    combo->setCurrentIndex(keepRemembered ? SelectionAfterRefill(entries, remembered.toStdString())
                                          : (entries.empty() ? -1 : 0));
}

std::string TextOf(const QComboBox* combo) {
    return combo->currentText().toStdString();
}

} // namespace

CGroupLevelCombos::CGroupLevelCombos(const std::array<QComboBox*, 3>& combos,
                                     std::function<void(int chosen)> onChosen)
    : m_combos(combos), m_onChosen(std::move(onChosen)) {
    // Each connection uses its combo as context, so it ends when that combo goes; the destructor
    // ends it sooner, since the lambdas capture this.
    m_connections = {
        QObject::connect(m_combos[0], &QComboBox::currentIndexChanged, m_combos[0],
                         [this] { OnLevel1Changed(); }),
        QObject::connect(m_combos[1], &QComboBox::currentIndexChanged, m_combos[1],
                         [this] { OnLevel2Changed(); }),
        QObject::connect(m_combos[2], &QComboBox::currentIndexChanged, m_combos[2],
                         [this] { OnLevel3Changed(); }),
    };
}

// The panel's combos may outlive this object by a moment while the panel goes.
CGroupLevelCombos::~CGroupLevelCombos() {
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

void CGroupLevelCombos::Rebuild(const std::vector<CGuestDoorGroup>& groups) {
    m_groups = groups;
    // Only level 1 is filled; levels 2 and 3 stay empty and the chosen index is not recomputed
    // until Cascade.
    m_levels = {GroupLevel1Entries(m_groups), {}, {}};
    FillCombo(m_combos[0], m_levels[0], {}, false);
    for (QComboBox* deeper : {m_combos[1], m_combos[2]}) {
        const QSignalBlocker blocker(deeper);
        deeper->clear();
    }
}

void CGroupLevelCombos::Cascade() {
    OnLevel1Changed();
}

void CGroupLevelCombos::OnLevel1Changed() {
    m_levels[1] = GroupLevel2Entries(m_groups, TextOf(m_combos[0]));
    // The remembered text is read before the call, so it survives the clear inside FillCombo.
    FillCombo(m_combos[1], m_levels[1], m_combos[1]->currentText(), true);
    OnLevel2Changed();
}

void CGroupLevelCombos::OnLevel2Changed() {
    m_levels[2] = GroupLevel3Entries(m_groups, TextOf(m_combos[0]), TextOf(m_combos[1]));
    FillCombo(m_combos[2], m_levels[2], m_combos[2]->currentText(), true);
    OnLevel3Changed();
}

// Every handler chain ends here, so any level change reports the chosen group, even when it stayed
// the same.
void CGroupLevelCombos::OnLevel3Changed() {
    m_chosen = ChosenGroupIndex(m_levels[0], m_combos[0]->currentIndex(), m_levels[1],
                                m_combos[1]->currentIndex(), m_levels[2], m_combos[2]->currentIndex());
    if (m_onChosen)
        m_onChosen(m_chosen);
}
