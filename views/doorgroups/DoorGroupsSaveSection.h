#pragma once

#include "views/frame/DoorChoiceList.h"
#include "views/frame/SaveSection.h"

#include <memory>
#include <vector>

// The two door ids of a loaded door group: its emergency control door and its guest exit reader.
struct LoadedDoorGroupReaders {
    std::uint32_t emergencyReader = 0;
    std::uint32_t guestExitReader = 0;
};

// Saves the door groups view: a deleted group takes its door rules and guest rules with it; after the
// rows the server is told to re-read the doors' emergency and automatic opening actions, and the guest
// ticket and card panels read their door groups again. The two readers of a group are the doors it
// was loaded with (the row's tag) until the operator picks others.
class DoorGroupsSaveSection final : public SaveSection {
public:
    DoorGroupsSaveSection(std::shared_ptr<const std::vector<LoadedDoorGroupReaders>> loaded,
                          std::shared_ptr<const DoorChoiceList> doors)
        : m_loaded(std::move(loaded)), m_doors(std::move(doors)) {}

    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;
    bool FinishOnSlot(SaveContext& context) override;
    void AfterSave(SaveContext& context) override;

private:
    std::shared_ptr<const std::vector<LoadedDoorGroupReaders>> m_loaded;
    std::shared_ptr<const DoorChoiceList> m_doors;
};
