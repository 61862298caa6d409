#pragma once

#include "views/frame/DoorChoiceList.h"
#include "views/frame/SaveSection.h"

#include <memory>

// Saves the areas view: an area a door leads from or into is not deleted. The sensor door is the one
// the row was loaded with (its tag) until the operator picks another from the door list.
class AreasSaveSection final : public SaveSection {
public:
    explicit AreasSaveSection(std::shared_ptr<const DoorChoiceList> doors) : m_doors(std::move(doors)) {}

    std::optional<ReferenceCheck> DeletionCheck(const ListRow& row) const override;
    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;

private:
    std::shared_ptr<const DoorChoiceList> m_doors;
};
