#pragma once

#include "views/frame/SaveSection.h"

// The shape of the two views that only update rows (time attendance, system settings): the question
// counts the changed rows alone ("message_saveChangesOnly"), and every changed row is written by its
// changed flag alone, also one that carries the marked flag for another reason (the worktime sheet's
// warning rows); nothing is ever deleted.
class UpdateOnlySaveSection : public SaveSection {
public:
    std::string Question(const IListRows& rows) const override;
    RowTreatment Treat(std::uint32_t flags) const override;
};
