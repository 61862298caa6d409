#pragma once

#include "views/frame/SaveSection.h"

// Saves the work groups view: a group a user belongs to is not deleted; a deleted group takes its
// schedule with it.
class WorkGroupsSaveSection final : public SaveSection {
public:
    std::optional<ReferenceCheck> DeletionCheck(const ListRow& row) const override;
    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;
};
