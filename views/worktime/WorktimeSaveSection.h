#pragma once

#include "views/frame/UpdateOnlySaveSection.h"
#include "views/worktime/EarliestFullRecalculations.h"
#include "views/worktime/LoadedWorktimeDay.h"

#include <memory>
#include <vector>

// Saves the worktime sheet: each changed day is written back (a warning row by its changed flag like
// any other; nothing is deleted), without audit rows. Then each worker who got a full recalculation
// has every later day without a request of its own recalculated for its rolled-over balance.
class WorktimeSaveSection final : public UpdateOnlySaveSection {
public:
    // The row's tag is its place (from 1) among the loaded days.
    explicit WorktimeSaveSection(std::shared_ptr<const std::vector<LoadedWorktimeDay>> loaded)
        : m_loaded(std::move(loaded)) {}

    RowStatements WriteStatements(const ListRow& row) override;
    bool FinishOnSlot(SaveContext& context) override;

private:
    const LoadedWorktimeDay* Loaded(const ListRow& row) const;

    std::shared_ptr<const std::vector<LoadedWorktimeDay>> m_loaded;
    EarliestFullRecalculations m_recalculations;
};

inline constexpr const char* kWorktimeSaveErrorText = "Hiba történt az adatok módosítása közben (QUERY)!";
