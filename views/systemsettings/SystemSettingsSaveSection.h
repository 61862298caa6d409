#pragma once

#include "views/frame/UpdateOnlySaveSection.h"

// Saves the system settings view: the changed values, without audit rows (they may be credentials);
// after all of them were written, the server hears of a changed file share setting (bus command 29)
// and the event list records a switch of the permanent closing of all doors (the last such row's
// state). A failed update ends the save before either.
class SystemSettingsSaveSection final : public UpdateOnlySaveSection {
public:
    RowStatements WriteStatements(const ListRow& row) override;
    bool FinishOnSlot(SaveContext& context) override;

private:
    bool m_shareChanged = false;
    bool m_emergencySeen = false;
    bool m_emergencyOn = false;
};
