/*
 * Supplies the time-zone specifics to the CWeekPanel week editor. InsertRuleColumns and
 * RuleEditors lay out start, end and tariff columns for each period. ReadWeek loads the days
 * through TimezoneWeek and keeps the tariff choices in m_tariffs. WeekReplacement builds the save
 * from the list's rows.
 */
#include "editors/weeks/CTimezoneEditDlg.h"

#include "editors/weeks/TimezoneWeek.h"
#include "editors/weeks/WeekCells.h"
#include "platform/qt/DialogUnits.h"
#include "ui/list/CMyListCtrl.h"

#include <algorithm>
#include <string>

// The QPointer becomes null once the dialog is destroyed.
QPointer<CTimezoneEditDlg> g_timezoneEditDlg;

namespace {

constexpr int kTimeColumnWidth = 66;
constexpr int kTariffColumnWidth = 200;

} // namespace

CTimezoneEditDlg::CTimezoneEditDlg(QWidget* owner) : CWeekPanel(owner, TimezoneWeek::kRuleCells, "Időzóna") {
    setWindowTitle(QStringLiteral("Időzóna"));
    // The tariffs hold their default entry before any week is read.
    m_tariffs.AddText(0, TimezoneWeek::DefaultTariffText(0));
    AddStaticText(QStringLiteral("Hozzáférést biztosító időszakok kezdő és záró idópontjai (ÓÓ:PP):"),
                  plat::DluRectToPixels(kListLeftDlu, 42, 300, 10));
    // Called from this constructor, not the base one, because BuildControls reaches the virtual
    // InsertRuleColumns, which dispatches to this class's override only once the derived object is
    // being constructed.
    BuildControls();
}

CTimezoneEditDlg::~CTimezoneEditDlg() = default;

void CTimezoneEditDlg::InsertRuleColumns() {
    CMyListCtrl& list = *List();
    // Each period from 1 to kPeriods adds three columns, and each column's id equals its position.
    for (int period = 1; period <= TimezoneWeek::kPeriods; ++period) {
        const std::string number = std::to_string(period);
        const std::string start = number + ". Kezdete";
        const std::string end = number + ". Vége";
        const std::string tariff = number + ". Parkolójegy tarifa";
        const int startWidth = TimeColumnWidth(kTimeColumnWidth, start);
        const int endWidth = TimeColumnWidth(kTimeColumnWidth, end);
        // A tariff column is at least 200 pixels, or wider if its caption needs it.
        const int tariffWidth = std::max(kTariffColumnWidth, list.ColumnWidthForTexts(tariff, {}));
        list.InsertColumnWithId(TimezoneWeek::StartColumn(period), {start, ColumnAlign::Left, startWidth},
                                startWidth, TimezoneWeek::StartColumn(period));
        list.InsertColumnWithId(TimezoneWeek::EndColumn(period), {end, ColumnAlign::Left, endWidth}, endWidth,
                                TimezoneWeek::EndColumn(period));
        list.InsertColumnWithId(TimezoneWeek::TariffColumn(period), {tariff, ColumnAlign::Left, tariffWidth},
                                tariffWidth, TimezoneWeek::TariffColumn(period));
    }
}

std::vector<ColumnEditor> CTimezoneEditDlg::RuleEditors() const {
    // The first editor belongs to the date column 0, and the rest follow InsertRuleColumns' order:
    // start, end, tariff.
    std::vector<ColumnEditor> editors = {ColumnEditor::None()};
    for (int period = 1; period <= TimezoneWeek::kPeriods; ++period) {
        editors.push_back(ColumnEditor::Text(kTimeCellMaxLength, false, false));
        editors.push_back(ColumnEditor::Text(kTimeCellMaxLength, false, false));
        // Editors are set in PrepareList after ReadWeek, so a reloaded tariff list is what the
        // choice offers.
        editors.push_back(ColumnEditor::Choice(m_tariffs.Texts()));
    }
    return editors;
}

WeekRows CTimezoneEditDlg::ReadWeek(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                                    const std::array<std::string, 7>& days, bool reloadChoices) {
    // LoadWeek passes false when pasting over many weeks, so the tariffs are read only on a normal
    // navigation.
    if (reloadChoices)
        m_tariffs = TimezoneWeek::LoadTariffs(session, prompter);
    return TimezoneWeek::LoadDays(session, prompter, groupId, days, m_tariffs);
}

SetReplacement CTimezoneEditDlg::WeekReplacement(std::uint32_t groupId, const IListRows& rows) const {
    return TimezoneWeek::Replacement(groupId, rows);
}
