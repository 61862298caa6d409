/*
 * Builds the users list for one fill. The constructor fixes the operator kind and the translated
 * texts. Prepare reads the choice lists and resets the per-fill state, and CountStatement and
 * SelectStatement give the SQL. MapRow then turns each result row into the 50 cells, and AfterFill
 * ends the fill. While rows arrive, MapRow records the largest id and each user's account balance
 * and access-rights-left texts in a shared map. FinishFill sizes the change masks from that
 * largest id, and MakeSaveSection hands the same map to the save. The editor set depends on the
 * operator kind: full, the recorder's reduced set, or none.
 */
#include "views/users/UsersView.h"

#include "common/CColumnChangeMasks.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "views/frame/AreaWithFirmChoices.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ChoiceListReading.h"
#include "views/frame/IMessageSink.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/users/UserCellTexts.h"
#include "views/users/UsersStatements.h"

#include <algorithm>

namespace {

// The text limit of the two validity cells, which take typed text or a choice.
constexpr int kValidityLength = 19;
// The columns a recorder does not edit: validity, cash access, overparking, the area overrides, the
// entries left and their daily decrement, priority lot and right for guests.
constexpr int kRecorderLocked[] = {29, 30, 35, 38, 41, 42, 43, 45, 47, 48};
// The access modes a pass editor may give: disabled and fixed term.
constexpr std::size_t kPassEditorAccessModes = 2;

// Looks a translated text up by its key in the global language table.
std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

// Line, Digits and Capitals each build a text editor of the given length. They differ only in
// which of ColumnEditor::Text's two flags they set: neither, the first, or the second.
ColumnEditor Line(int length) {
    return ColumnEditor::Text(length, false, false);
}

ColumnEditor Digits(int length) {
    return ColumnEditor::Text(length, true, false);
}

ColumnEditor Capitals(int length) {
    return ColumnEditor::Text(length, false, true);
}

// A choice editor over a copy of the entries of the global yes/no list.
ColumnEditor YesNo() {
    return ColumnEditor::Choice({g_yesNoChoices.begin(), g_yesNoChoices.end()});
}

} // namespace

// m_kind is taken once from the current operator and kept for the life of the view. Each access
// mode carries its number in brackets, and that number matches its position in m_accessModes, from
// 0 to 3.
UsersView::UsersView() : ViewDefinition(kViewUsers), m_kind(UsersOperatorKind::Current()) {
    m_male = Text("common_male");
    m_female = Text("common_female");
    m_outside = Text("common_outside");
    m_accessModes = {"[0] " + Text("common_disabled"), "[1] " + Text("common_fixedTerm"),
                     "[2] " + Text("common_indefinite"), "[3] " + Text("common_disposable")};
}

// Only the kNone editor set forbids editing, in step with Editors returning an empty list for it;
// full and recorder sets both allow it.
bool UsersView::MayEdit() const {
    return m_kind.Editors() != UsersOperatorKind::EditorSet::kNone;
}

ListPopupSettings UsersView::Popup(const TextLookup& text) const {
    ListPopupSettings popup = ListPopupSettings::ForView(text, "title_10_users", m_kind.usersRight);
    popup.saveReportEnabled = m_kind.usersRight;
    // A recorder may insert rows and leave without saving, but may not mark rows or save a report,
    // whatever its users right. Other operators get the report only with the users right.
    if (m_kind.IsRecorder()) {
        popup.insertEnabled = true;
        popup.dontSaveEnabled = true;
        popup.markEnabled = false;
        popup.saveReportEnabled = false;
    }
    return popup;
}

// This order is the column index that FullEditors and kRecorderLocked rely on. The identifier is
// 0, the validity columns are 29 and 30, and the auto upload request is 49. Each card code is
// followed by two literal-headed columns for its upper and lower 16 bits.
std::vector<ViewColumn> UsersView::Columns() const {
    return {ViewColumn::Keyed(USERS_COL_ID, "report_10_identifier", 70),
            ViewColumn::Keyed(USERS_COL_NAME, "report_10_name", 135),
            ViewColumn::Keyed(USERS_COL_WORKER_ID, "report_10_workerId", 102),
            ViewColumn::Keyed(USERS_COL_SEX, "report_10_sex", 40),
            ViewColumn::Keyed(USERS_COL_FIRM, "report_10_company", 200, "[ID] "),
            ViewColumn::Keyed(USERS_COL_DEPARTMENT, "report_10_department", 240, "[ID] "),
            ViewColumn::Keyed(USERS_COL_COST_CENTER, "report_10_costCenter", 100),
            ViewColumn::Keyed(USERS_COL_WORKGROUP, "report_10_workgroup", 240, "[ID] "),
            ViewColumn::Keyed(USERS_COL_DOORGROUP, "report_10_doorGroup", 240, "[ID] "),
            ViewColumn::Keyed(USERS_COL_CARDCODE, "report_10_cardCode", 105),
            ViewColumn::Literal(USERS_COL_CARDCODE_SITE, "16..31bit", 60),
            ViewColumn::Literal(USERS_COL_CARDCODE_CARD, "0..15bit", 60),
            ViewColumn::Keyed(USERS_COL_CARDCODE2, "report_10_cardCode", 105, {}, " 2"),
            ViewColumn::Literal(USERS_COL_CARDCODE2_SITE, "16..31bit", 60),
            ViewColumn::Literal(USERS_COL_CARDCODE2_CARD, "0..15bit", 60),
            ViewColumn::Keyed(USERS_COL_PINCODE, "report_10_pinCode", 70),
            ViewColumn::Keyed(USERS_COL_ACCESS_MODE, "report_10_accessMode", 140),
            ViewColumn::Keyed(USERS_COL_DAY_OF_BIRTH, "report_10_dayOfBirth", 130),
            ViewColumn::Keyed(USERS_COL_MOTHERS_MAIDEN_NAME, "report_10_mothersMaidenName", 120),
            ViewColumn::Keyed(USERS_COL_PERSONAL_CARD_ID, "report_10_personalCardId", 100),
            ViewColumn::Keyed(USERS_COL_VAT_NUMBER, "report_10_vatNumber", 100),
            ViewColumn::Keyed(USERS_COL_BANK_ACCOUNT_NUMBER, "report_10_bankAccountNumber", 170),
            ViewColumn::Keyed(USERS_COL_SOCIAL_SECURITY_NUMBER, "report_10_socialSecurityNumber", 80),
            ViewColumn::Keyed(USERS_COL_LICENSE_PLATES, "report_10_licensePlates", 130),
            ViewColumn::Keyed(USERS_COL_PARKING_SPOT, "report_10_parkingSpot", 130),
            ViewColumn::Keyed(USERS_COL_ADDRESS, "report_10_address", 250),
            ViewColumn::Keyed(USERS_COL_TELEPHONE, "report_10_telephone", 120),
            ViewColumn::Keyed(USERS_COL_EMAIL, "report_10_email", 150),
            ViewColumn::Keyed(USERS_COL_NOTE, "report_10_note", 300),
            ViewColumn::Keyed(USERS_COL_VALID_FROM, "report_10_validFrom", 120),
            ViewColumn::Keyed(USERS_COL_VALID_TO, "report_10_validTo", 120),
            ViewColumn::Keyed(USERS_COL_GUEST_CARD, "report_10_guestCard", 80),
            ViewColumn::Keyed(USERS_COL_MASTER_CARD, "report_10_masterCard", 80),
            ViewColumn::Keyed(USERS_COL_BLUTOOTH_MAC, "report_10_blueToothMAC", 100),
            ViewColumn::Keyed(USERS_COL_BT_DISTANCE, "report_10_btDistance", 120, {}, " (0-100)"),
            ViewColumn::Keyed(USERS_COL_MONEY_FLUSHING_RIGHT, "report_10_moneyFlushingRight", 60),
            ViewColumn::Keyed(USERS_COL_ANTIPASSBACK, "report_10_antiPassBack", 80),
            ViewColumn::Keyed(USERS_COL_MOTOCYCLE, "report_10_motocycle", 60),
            ViewColumn::Keyed(USERS_COL_OVERPARKING_MINS, "report_10_overparkingMins", 120),
            ViewColumn::Keyed(USERS_COL_ACCOUNT_BALANCE, "report_10_accountBalance", 80),
            ViewColumn::Keyed(USERS_COL_STAY_IN_AREA, "report_10_stayInArea", 400),
            ViewColumn::Keyed(USERS_COL_OVERRIDE_AREA, "report_10_overrideArea", 400),
            ViewColumn::Keyed(USERS_COL_NUM_ACCESS_RIGHTS_LEFT, "report_10_numAccessRightsLeft", 180),
            ViewColumn::Keyed(USERS_COL_DAY_BASED_ACCESS_RIGHT_DECREMENTING,
                              "report_10_dayBasedAccessRightDecrementing", 160),
            ViewColumn::Keyed(USERS_COL_VEHICLE_IN_PARKING_LOT, "report_10_vehicleInParkingLot", 400),
            ViewColumn::Keyed(USERS_COL_OVERRIDE_VEHICLE_STATE, "report_10_overrideVehicleState", 400),
            ViewColumn::Keyed(USERS_COL_DOOR_OPEN_EXTRA_TIMEOUT_SECONDS,
                              "report_10_doorOpenExtraTimeoutSeconds", 220),
            ViewColumn::Keyed(USERS_COL_PRIORITY_LOT, "report_10_priorityLot", 160),
            ViewColumn::Keyed(USERS_COL_RIGHT_FOR_GUESTS, "report_10_rightForGuests", 160),
            ViewColumn::Keyed(USERS_COL_AUTO_UPLOAD_REQUEST, "report_10_autoUploadRequest", 180)};
}

// Reads the id-name choice lists through the fill's session, reporting to its messages, with the
// translated not-defined text passed along. It also rebuilds the sex and area lists.
void UsersView::Prepare(ViewFill& fill) {
    const std::string notDefined = Text("common_notDefined");
    m_sexes = {m_male, m_female, " "};
    const auto readIdNames = [&](const std::string& table) {
        return ReadIdNameChoices(fill.session, fill.messages, BuildUsersChoiceTableList(table), notDefined);
    };
    m_firms = readIdNames("firms");
    m_departments = readIdNames("departments");
    m_workGroups = readIdNames("workgroups");
    m_doorGroups = readIdNames("doorgroups");
    // The area choices start with a blank entry, the same blank both override columns show after a
    // fill. Area 0 follows under the outside text, then the areas with their firms, sorted by
    // name.
    m_areas = {" ", IdReferenceText(0, m_outside)};
    AppendAreaWithFirmChoices(fill.session, fill.messages, notDefined, AreaOrder::kByName, m_areas);
    // The per-fill state starts over. MapRow raises m_largestId from 0, and a new map replaces
    // m_loaded, so a save section made from an earlier fill keeps its own map untouched.
    m_largestId = 0;
    m_loaded = std::make_shared<LoadedUsers>();
}

std::string UsersView::CountStatement(const ViewFill& fill) const {
    // Count and select share one row condition, built from the bar's start id and the operator's
    // firm id.
    const std::string condition = BuildUsersRowCondition(fill.bar.pageStart, g_operatorFirmId);
    // The duplicates mode leaves fill.filterSql out: its count uses only the row condition.
    if (fill.bar.showDuplicates)
        return BuildUsersDuplicatesCount(condition);
    return BuildUsersCount(condition, fill.filterSql);
}

int UsersView::TotalOfCount(int count, const ViewFill& fill) const {
    // A page size of 0 means no limit. With 1200 matching users and a page size of 500 the total
    // is 500; with 300 matches it stays 300.
    return fill.bar.pageSize != 0 ? std::min(count, fill.bar.pageSize) : count;
}

std::string UsersView::SelectStatement(const ViewFill& fill) const {
    const std::string condition = BuildUsersRowCondition(fill.bar.pageStart, g_operatorFirmId);
    // The not-defined text goes into the select itself, so it is part of the result rows rather
    // than filled in here.
    const std::string notDefined = Text("common_notDefined");
    if (fill.bar.showDuplicates)
        return BuildUsersDuplicatesSelect(notDefined, condition, fill.bar.pageSize);
    return BuildUsersSelect(notDefined, condition, fill.filterSql, fill.bar.pageSize);
}

// Turns one result row into the 50 cells. Field numbers differ from column ids: card codes are
// read both as text and as numbers, the master card comes last in field 49, and the two override
// columns have no field.
void UsersView::MapRow(const ResultRow& fields, MappedRow& row) const {
    const std::uint32_t id = fields.Unsigned(0);
    // m_largestId and m_loaded are mutable so this const method can collect them. A repeated id
    // overwrites the earlier counters. Field 38 is the account balance text and 41 the
    // access-rights-left text, the same texts their cells show below.
    m_largestId = std::max(m_largestId, id);
    (*m_loaded)[id] = LoadedUserCounters{fields.Text(38), fields.Text(41)};
    row.Set(USERS_COL_ID, IdText(id));
    row.Set(USERS_COL_NAME, fields.Text(1));
    row.Set(USERS_COL_WORKER_ID, fields.Text(2));
    row.Set(USERS_COL_SEX, SexText(fields.Unsigned(3), m_male, m_female));
    row.Set(USERS_COL_FIRM, IdReferenceText(fields.Unsigned(4), fields.Text(5)));
    row.Set(USERS_COL_DEPARTMENT, IdReferenceText(fields.Unsigned(6), fields.Text(7)));
    row.Set(USERS_COL_COST_CENTER, fields.Text(8));
    row.Set(USERS_COL_WORKGROUP, IdReferenceText(fields.Unsigned(9), fields.Text(10)));
    row.Set(USERS_COL_DOORGROUP, IdReferenceText(fields.Unsigned(11), fields.Text(12)));
    row.Set(USERS_COL_CARDCODE, fields.Text(13));
    // The site and card columns split the same number read as unsigned, following the 16..31bit
    // and 0..15bit headers.
    row.Set(USERS_COL_CARDCODE_SITE, CardCodeHighHalf(fields.Unsigned(13)));
    row.Set(USERS_COL_CARDCODE_CARD, CardCodeLowHalf(fields.Unsigned(13)));
    row.Set(USERS_COL_CARDCODE2, fields.Text(14));
    row.Set(USERS_COL_CARDCODE2_SITE, CardCodeHighHalf(fields.Unsigned(14)));
    row.Set(USERS_COL_CARDCODE2_CARD, CardCodeLowHalf(fields.Unsigned(14)));
    row.Set(USERS_COL_PINCODE, fields.Text(15));
    // Every mode shows as itself, also to a pass editor, who may only choose the first two.
    row.Set(USERS_COL_ACCESS_MODE, AccessModeText(fields.Unsigned(16), m_accessModes));
    constexpr int kFirstPlainText = 17;
    constexpr int kLastPlainText = 30;
    // Fields 17 to 30 go unchanged into the fourteen columns from day of birth on, which needs
    // those column ids to follow each other. For example, field 20 lands 3 past day of birth, on
    // the VAT number.
    for (int field = kFirstPlainText; field <= kLastPlainText; ++field)
        row.Set(USERS_COL_DAY_OF_BIRTH + (field - kFirstPlainText), fields.Text(field));
    row.Set(USERS_COL_GUEST_CARD, YesNoText(fields.Unsigned(31)));
    row.Set(USERS_COL_MASTER_CARD, YesNoText(fields.Unsigned(49)));
    row.Set(USERS_COL_BLUTOOTH_MAC, fields.Text(32));
    row.Set(USERS_COL_BT_DISTANCE, fields.Text(33));
    row.Set(USERS_COL_MONEY_FLUSHING_RIGHT, YesNoText(fields.Unsigned(34)));
    row.Set(USERS_COL_ANTIPASSBACK, YesNoText(fields.Unsigned(35)));
    row.Set(USERS_COL_MOTOCYCLE, YesNoText(fields.Unsigned(36)));
    row.Set(USERS_COL_OVERPARKING_MINS, fields.Text(37));
    row.Set(USERS_COL_ACCOUNT_BALANCE, fields.Text(38));
    // The presence cell gets the area id and name together with the outside text, which stands for
    // area 0 in the area choices too.
    row.Set(USERS_COL_STAY_IN_AREA, PresenceText(fields.Unsigned(39), fields.Text(40), m_outside));
    // The override starts blank on each fill; the blank is also the first entry of m_areas.
    row.Set(USERS_COL_OVERRIDE_AREA, " ");
    row.Set(USERS_COL_NUM_ACCESS_RIGHTS_LEFT, fields.Text(41));
    row.Set(USERS_COL_DAY_BASED_ACCESS_RIGHT_DECREMENTING, YesNoText(fields.Unsigned(42)));
    row.Set(USERS_COL_VEHICLE_IN_PARKING_LOT, PresenceText(fields.Unsigned(43), fields.Text(44), m_outside));
    row.Set(USERS_COL_OVERRIDE_VEHICLE_STATE, " ");
    row.Set(USERS_COL_DOOR_OPEN_EXTRA_TIMEOUT_SECONDS, fields.Text(45));
    row.Set(USERS_COL_PRIORITY_LOT, YesNoText(fields.Unsigned(46)));
    row.Set(USERS_COL_RIGHT_FOR_GUESTS, YesNoText(fields.Unsigned(47)));
    row.Set(USERS_COL_AUTO_UPLOAD_REQUEST, YesNoText(fields.Unsigned(48)));
}

// A pass editor gets only [0] and [1]; every other operator gets all four modes. m_accessModes
// always holds four, so the slice is in range.
std::vector<std::string> UsersView::AccessModeChoices() const {
    if (!m_kind.passEditorOnly)
        return m_accessModes;
    return {m_accessModes.begin(), m_accessModes.begin() + kPassEditorAccessModes};
}

// One editor per column, in the order of Columns, 50 in all. Editors replaces entries by column
// index, so a new column needs its editor at the same position. Only an operator with
// g_operatorFirmId 0 may change the firm. The identifier, account balance, stay-in-area and
// vehicle-in-lot columns get no editor.
std::vector<ColumnEditor> UsersView::FullEditors() const {
    const ColumnEditor none = ColumnEditor::None();
    // Both validity columns share this editor: typed text of up to 19 characters, with an empty
    // choice list.
    const ColumnEditor validity = ColumnEditor::TextOrChoice(kValidityLength, false, false, {});
    const ColumnEditor areas = ColumnEditor::Choice(m_areas);
    return {none,
            Line(64),
            Line(64),
            ColumnEditor::Choice(m_sexes),
            g_operatorFirmId == 0 ? ColumnEditor::Choice(m_firms) : none,
            ColumnEditor::Choice(m_departments),
            Line(64),
            ColumnEditor::Choice(m_workGroups),
            ColumnEditor::Choice(m_doorGroups),
            Digits(10),
            Digits(5),
            Digits(5),
            Digits(10),
            Digits(5),
            Digits(5),
            Digits(9),
            ColumnEditor::Choice(AccessModeChoices()),
            Line(10),
            Line(64),
            Line(32),
            Line(32),
            Line(32),
            Line(16),
            Capitals(512),
            Line(16),
            Line(128),
            Line(32),
            Line(64),
            Line(256),
            validity,
            validity,
            YesNo(),
            YesNo(),
            Capitals(12),
            Digits(3),
            YesNo(),
            YesNo(),
            YesNo(),
            Digits(10),
            none,
            none,
            areas,
            Digits(10),
            YesNo(),
            none,
            areas,
            Digits(10),
            YesNo(),
            YesNo(),
            YesNo()};
}

// The recorder case leaves the switch and takes the full set with each column of kRecorderLocked
// set to no editor. Every locked index is below the 50 entries FullEditors returns.
std::vector<ColumnEditor> UsersView::Editors() const {
    switch (m_kind.Editors()) {
    case UsersOperatorKind::EditorSet::kNone:
        return {};
    case UsersOperatorKind::EditorSet::kFull:
        return FullEditors();
    case UsersOperatorKind::EditorSet::kRecorder:
        break;
    }
    std::vector<ColumnEditor> editors = FullEditors();
    for (const int column : kRecorderLocked)
        editors[static_cast<std::size_t>(column)] = ColumnEditor::None();
    return editors;
}

// Captions come from Columns through ColumnCaption on every call, in column order.
std::vector<std::string> UsersView::Headers() const {
    std::vector<std::string> headers;
    for (const ViewColumn& column : Columns())
        headers.push_back(ColumnCaption(column));
    return headers;
}

void UsersView::AfterFill(CMyListCtrl& /*list*/) {
    FinishFill();
}

// Needs MapRow to have seen the fill's rows first, as the masks are allocated up to the largest id
// loaded; a fill with no rows passes 0.
void UsersView::FinishFill() {
    // Every mask starts empty: the user editor sets the bits of what it changes.
    g_columnChangeMasks.Allocate(m_largestId);
    // The user editor receives sexes, firms, departments, work groups, door groups and the
    // operator's access mode choices, in this order.
    ViewNeighbours().RefillUserEditorChoices(
        {m_sexes, m_firms, m_departments, m_workGroups, m_doorGroups, AccessModeChoices()});
}

// The save section gets its own settings but shares m_loaded with this view, so it sees the
// counters of the last fill. The male text is read again from the language table.
std::unique_ptr<SaveSection> UsersView::MakeSaveSection() const {
    UsersSaveSettings settings;
    settings.kind = m_kind;
    settings.operatorFirmId = g_operatorFirmId;
    settings.maleText = Text("common_male");
    settings.headers = Headers();
    settings.loaded = m_loaded;
    return std::make_unique<UsersSaveSection>(std::move(settings));
}
