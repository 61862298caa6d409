#pragma once

#include "views/frame/SaveSection.h"

// Saves the departments view: a department a user belongs to is not deleted; an updated department
// also brings its workers' modified worktime days in line with its validation setting.
class DepartmentsSaveSection final : public SaveSection {
public:
    std::optional<ReferenceCheck> DeletionCheck(const ListRow& row) const override;
    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;
};
