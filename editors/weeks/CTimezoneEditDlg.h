#pragma once

#include "editors/frame/ChoiceList.h"
#include "editors/weeks/CWeekPanel.h"
#include "editors/weeks/TimezoneWeek.h"

#include <QPointer>

// The docked time zone editor: a time zone's daily access periods, one ISO week at a time, seven day
// rows of ten start, end and parking-ticket tariff triples. The main window opens it by a double click
// on a time zone's id.
class CTimezoneEditDlg : public CWeekPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 163;

    explicit CTimezoneEditDlg(QWidget* owner = nullptr);
    ~CTimezoneEditDlg() override;

    const ChoiceList& Tariffs() const { return m_tariffs; }

protected:
    void InsertRuleColumns() override;
    std::vector<ColumnEditor> RuleEditors() const override;
    std::optional<TimeCellKind> TimeKind(int column) const override { return TimezoneWeek::TimeKind(column); }
    WeekRows ReadWeek(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                      const std::array<std::string, 7>& days, bool reloadChoices) override;
    SetReplacement WeekReplacement(std::uint32_t groupId, const IListRows& rows) const override;

private:
    ChoiceList m_tariffs;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CTimezoneEditDlg> g_timezoneEditDlg;
