/*
 * Describes the worktime sheet to the generic list frame: its columns, popup, select statement,
 * row mapping, editors, cell lock and save section. MapRow and Editors read the work-group choices
 * that Prepare fills. MapRow turns each result row into cell texts. It also appends the day's
 * loaded person texts to a list shared with the save section, and tags the row with its 1-based
 * place in that list.
 */
#include "views/worktime/WorktimeView.h"

#include "common/AbsenceCodes.h"
#include "common/CLanguageTable.h"
#include "common/DateTime.h"
#include "common/OperatorSession.h"
#include "common/WorktimeDuration.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ChoiceListReading.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/worktime/WorktimeCells.h"
#include "views/worktime/WorktimeRowRules.h"
#include "views/worktime/WorktimeSaveSection.h"
#include "views/worktime/WorktimeStatements.h"

namespace {

constexpr int kCommentLength = 128;
// Column indexes of the editable cells.
constexpr std::size_t kColumnCount = 30;
// These are positions in Columns(): 2 work group, 24 record type, 25 comment, 26 recalculation, 27
// lock. The 30 columns listed there give kColumnCount. Reordering Columns() means updating all of
// them.
constexpr std::size_t kWorkGroupIndex = 2;
constexpr std::size_t kRecordTypeIndex = 24;
constexpr std::size_t kCommentIndex = 25;
constexpr std::size_t kRecalculationIndex = 26;
constexpr std::size_t kLockIndex = 27;
constexpr const char* kIdPrefix = "[ID] ";

// Where each figure stands in the sheet's statement.
enum Field {
    // The enumerators follow BuildWorktimeSelect's select list one for one, from w.date at 0 to
    // w.monthlyCompOverwork at 35. A column added there must be added here at the same place.
    kDate,
    kUserId,
    kUserName,
    kWorkGroupId,
    kWorkGroupName,
    kCostCenter,
    kDutyOn,
    kDutyOff,
    kBalance,
    kWeeklyBalance,
    kMonthlyBalance,
    kTotalBalance,
    kUnjustified,
    kAbsence,
    kCompensation,
    kCompensationTimes,
    kWorktime,
    kLunchtime,
    kSmoking,
    kModifiedBy,
    kModifiedByName,
    kValidatedBy,
    kValidatedByName,
    kRecordType,
    kComment,
    kRecalculation,
    kLocked,
    kFirmId,
    kFirmName,
    kDepartmentId,
    kDepartmentName,
    kMonthlyOverwork,
    kOfficialAbsence,
    kHomeOffice,
    kMandatoryRest,
    kMonthlyCompOverwork,
};

// A picker's date, or today's when the picker is not there.
SYSTEMTIME PeriodDay(const SYSTEMTIME& picked) {
    // An all-zero value stands for an absent picker and is replaced by the local date. Only the
    // date fields and the weekday are carried over.
    SYSTEMTIME day = picked;
    if (day == SYSTEMTIME{})
        GetLocalDateTime(day);
    SYSTEMTIME date;
    date.wYear = day.wYear;
    date.wMonth = day.wMonth;
    date.wDay = day.wDay;
    date.wDayOfWeek = day.wDayOfWeek;
    return date;
}

std::vector<std::string> RecordTypeChoices() {
    // The record-type choice lists every name in g_absenceCodeNames, in that order.
    return {g_absenceCodeNames.begin(), g_absenceCodeNames.end()};
}

} // namespace

WorktimeView::WorktimeView()
    : ViewDefinition(kViewWorktime), m_loaded(std::make_shared<std::vector<LoadedWorktimeDay>>()) {}

ListPopupSettings WorktimeView::Popup(const TextLookup& text) const {
    ListPopupSettings popup = ViewDefinition::Popup(text);
    popup.insertEnabled = false;
    popup.markEnabled = false;
    popup.dontSaveEnabled = true;
    popup.saveReportEnabled = true;
    return popup;
}

std::vector<ViewColumn> WorktimeView::Columns() const {
    return {ViewColumn::Keyed(WORKTIME_COL_DATE, "report_5_date", 70),
            ViewColumn::Keyed(WORKTIME_COL_WORKER, "report_5_worker", 200, kIdPrefix),
            ViewColumn::Keyed(WORKTIME_COL_WORKGROUP, "report_5_workgroup", 200, kIdPrefix),
            ViewColumn::Keyed(WORKTIME_COL_COST_CENTER, "report_5_costCenter", 100),
            ViewColumn::Keyed(WORKTIME_COL_DUTY_ON, "report_5_dutyOn", 100),
            ViewColumn::Keyed(WORKTIME_COL_DUTY_OFF, "report_5_dutyOff", 100),
            ViewColumn::Keyed(WORKTIME_COL_BALANCE, "report_5_balance", 100),
            ViewColumn::Keyed(WORKTIME_COL_WEEKLY_BALANCE, "report_5_weeklyBalance", 100),
            ViewColumn::Keyed(WORKTIME_COL_MONTHLY_OVERWORK, "report_5_monthlyOverwork", 100),
            ViewColumn::Keyed(WORKTIME_COL_MONTHLY_COMP_OVERWORK, "report_5_monthlyCompOverwork", 100),
            ViewColumn::Keyed(WORKTIME_COL_MONTHLY_BALANCE, "report_5_monthlyBalance", 100),
            ViewColumn::Keyed(WORKTIME_COL_TOTAL_BALANCE, "report_5_totalBalance", 100),
            ViewColumn::Keyed(WORKTIME_COL_UNJUSTIFIED, "report_5_unjustified", 80),
            ViewColumn::Keyed(WORKTIME_COL_PAUSE, "report_5_pause", 150),
            ViewColumn::Keyed(WORKTIME_COL_COMPENSATION, "report_5_compensation", 100),
            ViewColumn::Keyed(WORKTIME_COL_COMPENSATION_TIMES, "report_5_compensationTimes", 120),
            ViewColumn::Keyed(WORKTIME_COL_WORKTIME, "report_5_workTime", 100),
            ViewColumn::Keyed(WORKTIME_COL_OFFICIAL_ABSENCE, "report_5_officialAbsence", 100),
            ViewColumn::Keyed(WORKTIME_COL_HOME_OFFICE, "report_5_homeOffice", 100),
            ViewColumn::Keyed(WORKTIME_COL_MANDATORY_REST, "report_5_mandatoryRest", 100),
            ViewColumn::Keyed(WORKTIME_COL_LUNCH_TIME, "report_5_lunchTime", 100),
            ViewColumn::Keyed(WORKTIME_COL_SMOKING_TIME, "report_5_smokingTime", 100),
            ViewColumn::Keyed(WORKTIME_COL_MODIFIED_BY, "report_5_modifiedBy", 200, kIdPrefix),
            ViewColumn::Keyed(WORKTIME_COL_VALIDATED_BY, "report_5_validatedBy", 200, kIdPrefix),
            ViewColumn::Keyed(WORKTIME_COL_RECORD_TYPE, "report_5_recordType", 200),
            ViewColumn::Keyed(WORKTIME_COL_COMMENT, "report_5_comment", 200),
            ViewColumn::Keyed(WORKTIME_COL_RECALCULATION, "report_5_recalculation", 150),
            ViewColumn::Keyed(WORKTIME_COL_LOCK, "report_5_lock", 100),
            ViewColumn::Keyed(WORKTIME_COL_FIRM, "report_10_company", 200, kIdPrefix),
            ViewColumn::Keyed(WORKTIME_COL_DEPARTMENT, "report_10_department", 240, kIdPrefix)};
}

void WorktimeView::Prepare(ViewFill& fill) {
    // The first choice is always id 0 with the not-defined text. MapRow and EditorsFor rely on it
    // standing at the front; the query's work groups follow by ascending id.
    m_workGroupChoices = {IdReferenceText(0, g_languageTable.GetText("common_notDefined"))};
    ReadChoiceRows(fill.session, fill.messages, BuildWorkGroupChoicesStatement(),
                   [this](const ResultRow& row) {
                       m_workGroupChoices.push_back(IdReferenceText(row.Unsigned(0), row.Text(1)));
                   });
}

std::string WorktimeView::SelectStatement(const ViewFill& fill) const {
    const WorktimeRights rights = WorktimeRights::OfOperator();
    WorktimeQuery query;
    // Both ends go through PeriodDay, so an absent picker means today.
    query.from = PeriodDay(fill.bar.dateFrom);
    query.to = PeriodDay(fill.bar.dateTo);
    query.operatorUserId = rights.operatorUserId;
    query.everyDepartment = rights.everyDepartment;
    query.operatorFirmId = g_operatorFirmId;
    query.filterSql = fill.filterSql;
    return BuildWorktimeSelect(query);
}

void WorktimeView::MapRow(const ResultRow& fields, MappedRow& row) const {
    const auto duration = [&](int columnId, Field field) {
        row.Set(columnId, FormatWorktimeDuration(fields.Signed(field)));
    };
    row.Set(WORKTIME_COL_DATE, fields.Text(kDate));
    row.Set(WORKTIME_COL_WORKER, IdReferenceText(fields.Unsigned(kUserId), fields.Text(kUserName)));
    const std::uint32_t workGroupId = fields.Unsigned(kWorkGroupId);
    // Work group 0 shows the same text as the first choice, so an untouched cell matches an entry
    // of the choice list. If the choices are empty, the row's own id reference is used instead.
    row.Set(WORKTIME_COL_WORKGROUP, workGroupId == 0 && !m_workGroupChoices.empty()
                                        ? m_workGroupChoices.front()
                                        : IdReferenceText(workGroupId, fields.Text(kWorkGroupName)));
    row.Set(WORKTIME_COL_COST_CENTER, fields.Text(kCostCenter));
    row.Set(WORKTIME_COL_DUTY_ON, FormatWorktimeDutyTime(fields.Signed(kDutyOn)));
    row.Set(WORKTIME_COL_DUTY_OFF, FormatWorktimeDutyTime(fields.Signed(kDutyOff)));
    duration(WORKTIME_COL_BALANCE, kBalance);
    duration(WORKTIME_COL_WEEKLY_BALANCE, kWeeklyBalance);
    duration(WORKTIME_COL_MONTHLY_OVERWORK, kMonthlyOverwork);
    duration(WORKTIME_COL_MONTHLY_COMP_OVERWORK, kMonthlyCompOverwork);
    duration(WORKTIME_COL_MONTHLY_BALANCE, kMonthlyBalance);
    duration(WORKTIME_COL_TOTAL_BALANCE, kTotalBalance);
    duration(WORKTIME_COL_UNJUSTIFIED, kUnjustified);
    duration(WORKTIME_COL_PAUSE, kAbsence);
    duration(WORKTIME_COL_COMPENSATION, kCompensation);
    row.Set(WORKTIME_COL_COMPENSATION_TIMES, fields.Text(kCompensationTimes));
    duration(WORKTIME_COL_WORKTIME, kWorktime);
    duration(WORKTIME_COL_OFFICIAL_ABSENCE, kOfficialAbsence);
    duration(WORKTIME_COL_HOME_OFFICE, kHomeOffice);
    duration(WORKTIME_COL_MANDATORY_REST, kMandatoryRest);
    duration(WORKTIME_COL_LUNCH_TIME, kLunchtime);
    duration(WORKTIME_COL_SMOKING_TIME, kSmoking);
    // The two person texts are kept exactly as shown, so the save section can tell an edited cell
    // from an untouched one.
    LoadedWorktimeDay loaded{DayPersonText(fields.Unsigned(kModifiedBy), fields.Text(kModifiedByName)),
                             ValidatorText(fields.Unsigned(kValidatedBy), fields.Text(kValidatedByName))};
    row.Set(WORKTIME_COL_MODIFIED_BY, loaded.modifiedBy);
    row.Set(WORKTIME_COL_VALIDATED_BY, loaded.validatedBy);
    const std::int32_t recordType = fields.Signed(kRecordType);
    row.Set(WORKTIME_COL_RECORD_TYPE, GetWorktimeRecordTypeName(recordType));
    row.Set(WORKTIME_COL_COMMENT, fields.Text(kComment));
    row.Set(WORKTIME_COL_RECALCULATION, RecalculationText(fields.Unsigned(kRecalculation)));
    row.Set(WORKTIME_COL_LOCK, LockText(fields.Unsigned(kLocked)));
    row.Set(WORKTIME_COL_FIRM, IdReferenceText(fields.Unsigned(kFirmId), fields.Text(kFirmName)));
    row.Set(WORKTIME_COL_DEPARTMENT,
            IdReferenceText(fields.Unsigned(kDepartmentId), fields.Text(kDepartmentName)));
    // Its own flag, not the deletion mark: the day is only drawn so and is never deleted.
    if (IsWorktimeWarningDay(fields.Signed(kDutyOn), fields.Signed(kDutyOff), fields.Signed(kBalance),
                             recordType))
        row.flags |= ROWFLAG_WARNING;
    // Pushing before tagging makes the size this day's 1-based place: the third mapped day gets
    // tag 3, which the save section turns back into index 2.
    m_loaded->push_back(std::move(loaded));
    row.tag = static_cast<std::uint32_t>(m_loaded->size());
}

std::vector<ColumnEditor> WorktimeView::EditorsFor(const WorktimeRights& rights,
                                                   const std::vector<std::string>& workGroupChoices) {
    // Every column starts uneditable. The comment editor goes to every operator; the others go
    // only to an operator whose rights correct days.
    std::vector<ColumnEditor> editors(kColumnCount, ColumnEditor::None());
    editors[kCommentIndex] = ColumnEditor::Text(kCommentLength, false, false);
    if (!rights.CorrectsDays())
        return editors;
    // A list with only the "not defined" entry offers nothing to choose.
    if (workGroupChoices.size() >= 2)
        editors[kWorkGroupIndex] = ColumnEditor::Choice(workGroupChoices);
    // Record types are chosen by name, and the save reads the name back through
    // ParseWorktimeRecordType.
    editors[kRecordTypeIndex] = ColumnEditor::Choice(RecordTypeChoices());
    editors[kRecalculationIndex] =
        ColumnEditor::Choice({RecalculationText(kNoRecalculation), RecalculationText(kFullRecalculation),
                              RecalculationText(kBalanceRecalculation)});
    editors[kLockIndex] = ColumnEditor::Choice({LockText(0), LockText(1)});
    return editors;
}

std::vector<ColumnEditor> WorktimeView::Editors() const {
    // Rights are read again on each call, so a change takes effect the next time the editors are
    // built.
    return EditorsFor(WorktimeRights::OfOperator(), m_workGroupChoices);
}

CMyListCtrl::CellLockedCallback WorktimeView::CellLock() const {
    return IsWorktimeCellLocked;
}

std::unique_ptr<SaveSection> WorktimeView::MakeSaveSection() const {
    // The save section shares m_loaded, so it sees the days MapRow appended.
    return std::make_unique<WorktimeSaveSection>(m_loaded);
}
