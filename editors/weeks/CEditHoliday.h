#pragma once

#include "editors/weeks/PaidHolidays.h"
#include "platform/qt/DialogBase.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

// The modal editor of one paid holiday: its name and an optional make-up working day, or its
// deletion. Ended with OK, the caller stores what it holds.
class CEditHoliday : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 183;
    static constexpr int kIdName = 1029;
    static constexpr int kIdMakeUpDay = 1064;
    static constexpr int kIdDelete = 1099;
    static constexpr int kIdMakeUpDate = 1102;

    static constexpr const char* kDeleteQuestion = "Biztosan törli ezt a munkaszüneti napot?";

    // The holiday as stored (stored false for a day that is no holiday yet, which then offers no
    // deletion).
    CEditHoliday(QWidget* parent, const PaidHolidays::Holiday& holiday);
    ~CEditHoliday() override;

    // After OK: the holiday as edited ("%u-%02u-%02u" make-up date, or empty), or its deletion.
    const PaidHolidays::Holiday& Edited() const { return m_holiday; }
    bool DeleteRequested() const { return m_deleteRequested; }

protected:
    void OnOK() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnDelete();

    PaidHolidays::Holiday m_holiday;
    bool m_deleteRequested = false;
    QLineEdit* m_name;
    QCheckBox* m_makeUpDay;
    QDateEdit* m_makeUpDate;
};
