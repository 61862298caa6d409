#pragma once

#include "ui/buttons/CDockedPanel.h"
#include "ui/list/ListPopupSettings.h"

// The live panels of the main window (occupancy of areas and of firms' vehicles, opening doors by
// hand): a docked panel with a "×" button at its top-right corner. The "×" is the only way to hide
// it: the window manager's close, Enter and Escape do nothing.
class CLivePanel : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kIdClose = 1003;

    CLivePanel(QWidget* owner, QSize size);
    ~CLivePanel() override;

    // The list popup of the live panels: no row commands, the report and the column commands with
    // their English texts.
    static ListPopupSettings ListPopup();

protected:
    void OnClose() override;
};
