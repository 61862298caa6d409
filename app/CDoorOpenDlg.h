#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <string>
#include <vector>

class CMyListCtrl;

#include <QPointer>

// The docked panel for opening doors by hand. It belongs to the desktop rather than to the main
// window (so it stays where the operator put it), but docks against the main window's list. The
// start-up creates it hidden, sets its note name and prepares its door list; opening doors comes
// with the panel itself.
class CDoorOpenDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 178;

    CDoorOpenDlg();
    ~CDoorOpenDlg() override;

    void SetMainWindow(QWidget* mainWindow);
    // The person text of the notes this panel writes into the event log (already escaped for SQL).
    void SetNoteName(const std::string& name) { m_noteName = name; }
    const std::string& NoteName() const { return m_noteName; }
    // Empties the door list and gives it its one column ("[BUS/ID/CH] " and the translated door
    // caption) and the doors' rows.
    void PrepareDoorList(const std::string& caption, const std::vector<std::string>& doors);
    CMyListCtrl* DoorList() const { return m_doors; }

private:
    std::string m_noteName;
    CMyListCtrl* m_doors;
};

extern QPointer<CDoorOpenDlg> g_doorOpenDlg;
