#pragma once

#include "editors/weeks/CWeekPanel.h"
#include "editors/weeks/PaidHolidays.h"
#include "editors/weeks/WorkGroupWeek.h"

#include <QPointer>

class QLineEdit;

// The docked work group editor: a work group's daily schedules, one ISO week at a time, with pastes
// of a copied week into every second or third week, the year generated from the Monday row as N work
// days and M rest days, and the paid holidays of the shown days (the day labels' colours; a double
// click on a date edits its holiday). The main window opens it by a double click on a work group's id.
class CWorkGroupEditDlg : public CWeekPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 157;
    static constexpr int kIdEveryOtherWeek = 1031;
    static constexpr int kIdEveryThirdWeek = 1032;
    static constexpr int kIdWorkRestPattern = 1033;
    static constexpr int kIdWorkDays = 1034;
    static constexpr int kIdRestDays = 1035;
    static constexpr int kIdFirstDayLabel = 1036;

    explicit CWorkGroupEditDlg(QWidget* owner = nullptr);
    ~CWorkGroupEditDlg() override;

    // The whole year from the Monday row: N work days and M rest days from the shown week's Monday.
    void GenerateWorkRestYear();
    // Re-reads the holidays of the shown days and colours their labels; false after a failure it has
    // shown.
    bool LoadHolidayFlags();
    // A double click on the date of a row: a make-up day tells whose; another day opens its holiday.
    void EditHolidayOfRow(int row);
    const std::vector<PaidHolidays::DayFlags>& HolidayFlags() const { return m_holidayFlags; }

protected:
    void InsertRuleColumns() override;
    std::vector<ColumnEditor> RuleEditors() const override;
    std::optional<TimeCellKind> TimeKind(int column) const override {
        return WorkGroupWeek::TimeKind(column);
    }
    WeekRows ReadWeek(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                      const std::array<std::string, 7>& days, bool reloadChoices) override;
    bool ReadAfterWeek(ISqlSession& session, IPrompter& prompter) override;
    SetReplacement WeekReplacement(std::uint32_t groupId, const IListRows& rows) const override;
    void OnWeekCopied() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ReadHolidayFlags(ISqlSession& session, IPrompter& prompter);
    void ColourDayLabels();

    QLineEdit* m_workDays;
    QLineEdit* m_restDays;
    std::vector<PaidHolidays::DayFlags> m_holidayFlags;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CWorkGroupEditDlg> g_workGroupEditDlg;
