#pragma once

#include "app/panels/CLivePanel.h"

#include <string>
#include <vector>

#include <QPointer>

class CMyListCtrl;

// The docked panel for opening doors by hand. It belongs to the desktop rather than to the main
// window (so it stays where the operator put it), but docks against the main window's list. The
// start-up creates it hidden, sets its note name and prepares its door list. A double click on a
// door's row asks for a note and opens the door; a failure shows in the message bar.
class CDoorOpenDlg : public CLivePanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 178;

    CDoorOpenDlg();
    ~CDoorOpenDlg() override;

    void SetMainWindow(QWidget* mainWindow);
    // The person text of the notes this panel writes into the event log, as the operator reads it.
    void SetNoteName(const std::string& name) { m_noteName = name; }
    const std::string& NoteName() const { return m_noteName; }
    // Empties the door list and gives it its one column ("[BUS/ID/CH] " and the translated door
    // caption) and the doors' rows.
    void PrepareDoorList(const std::string& caption, const std::vector<std::string>& doors);
    CMyListCtrl* DoorList() const { return m_doors; }
    // What a double click on the row does: the note dialog, then the open request and its event.
    void OpenDoorAtRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string m_noteName;
    CMyListCtrl* m_doors;
};

extern QPointer<CDoorOpenDlg> g_doorOpenDlg;
