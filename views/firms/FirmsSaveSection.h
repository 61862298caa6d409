#pragma once

#include "views/frame/SaveSection.h"

// Saves the firms view: a firm a user belongs to is not deleted (areas and operators that name it do
// not keep it).
class FirmsSaveSection final : public SaveSection {
public:
    std::optional<ReferenceCheck> DeletionCheck(const ListRow& row) const override;
    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;
};
