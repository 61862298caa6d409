#pragma once

#include "views/frame/SaveSection.h"

// Saves the licence-plate black list by plate: a row without a plate is left alone; a written row
// replaces whatever entry the plate had (a deletion and an insertion stored together, so that a
// failed insertion never takes the plate off the list). A row whose plate text was changed writes
// the new plate and leaves the old one listed.
class LprBlackListSaveSection final : public SaveSection {
public:
    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;
};
