#pragma once

#include "ui/buttons/CDockedPanel.h"
#include "ui/list/ListPopupSettings.h"

#include <vector>

// The live panels of the main window (occupancy of areas and of firms' vehicles, opening doors by
// hand): a docked panel with a "×" button at its top-right corner. The "×" is the only way to hide
// it: the window manager's close, Enter and Escape do nothing.
// They dock at the list's top-right corner under its header. Several open at once share that place
// without covering each other: each docks under the live panels of the same window that are open and
// docked and come before it in the stack order (the order the first show opens them in), so that
// none hides another.
class CLivePanel : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kIdClose = 1003;

    // Stack orders of the live panels: the order in which the first show opens them.
    enum StackOrder { kAreaCapacityStack = 0, kFirmVehiclesStack = 1, kManualDoorStack = 2 };

    CLivePanel(QWidget* owner, QSize size, StackOrder stackOrder);
    ~CLivePanel() override;

    // The list popup of the live panels: no row commands, the report and the column commands with
    // their English texts.
    static ListPopupSettings ListPopup();

    // The top-left corners of panels of these sizes docked together against the list (screen
    // rectangle), in order: the first at the top-right corner under the header, each next one under
    // the one before; a panel that would reach past the list's bottom starts a new column left of the
    // last one.
    static std::vector<QPoint> StackedPlaces(const QRect& listOnScreen, const std::vector<QSize>& sizes);

protected:
    QPoint DockedPlace(const QRect& listOnScreen) const override;
    // A docked panel takes its place among the live panels open at the moment it opens.
    void showEvent(QShowEvent* event) override;
    void OnClose() override;

private:
    StackOrder m_stackOrder;
};
