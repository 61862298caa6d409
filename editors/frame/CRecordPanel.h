#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <string>

// A docked record editor panel (department, door group, door group guest settings, time zone, work
// group): the main window opens it for one record of its list by writing the record's id and name
// into the panel's two read-only fields and running the panel's load. It docks at the main list's
// bottom-right corner, and its "×" and the window manager's close hide it once its pending edits are
// settled.
class CRecordPanel : public CDockedPanel {
    Q_OBJECT

public:
    // The read-only fields of the record's id and name, which the main window fills.
    static constexpr int kIdRecordId = 1005;
    static constexpr int kIdRecordName = 1006;

    CRecordPanel(QWidget* owner, QSize size);
    ~CRecordPanel() override;

    // The record's id (its list cell's text) and name go into the two fields (SetReadOnlyFieldText),
    // then the panel loads it; true when the panel is to be shown.
    bool OpenRecord(const std::string& idText, const std::string& name);
    // The texts of the two fields.
    std::string RecordIdText() const;
    std::string RecordName() const;

protected:
    // The panel's load of the record in its fields; true when it is to be shown. Each panel fills it
    // with its own load; a panel whose screen is not built yet shows nothing.
    virtual bool LoadRecord() { return false; }
    void TextsFitted() override;
    // A read-only field painted as the panel's statics, with its label at its left, registered under
    // its id.
    void AddRecordField(int id, const QString& label, const QRect& labelPlace, const QRect& fieldPlace);
};
