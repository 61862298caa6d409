/*
 * Builds the save of the users view row by row: a check before a delete, a question before a
 * write, the statements for a deleted, new or changed row, and the work done once a row is stored.
 * ValuesOf turns a row's cells into a UserValues, which the UsersStatements builders turn into
 * SQL. Every change statement ends with the where from BuildUserWhere, so an operator bound to a
 * firm reaches only that firm's users. The settings carry the operator's kind, firm, loaded
 * counters and column headers. The global change masks decide both which counters an update writes
 * and whether a change notice goes out.
 */
#include "views/users/UsersSaveSection.h"

#include "common/CColumnChangeMasks.h"
#include "common/SafeFormat.h"
#include "views/frame/CChangeNoticeMailer.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"
#include "views/frame/SqlValues.h"
#include "views/users/ChangeNoticeMail.h"
#include "views/users/UserCellTexts.h"

namespace {

// Language tag sent with each change-notice mail.
constexpr const char* kContentLanguage = "hu";
constexpr const char* kRecord = "felhasználó";
// Positions counted from the id column, which is how the change mask numbers its bits: a column
// three past the id would be bit 3.
constexpr unsigned kBalanceColumn = USERS_COL_ACCOUNT_BALANCE - USERS_COL_ID;
constexpr unsigned kRightsLeftColumn = USERS_COL_NUM_ACCESS_RIGHTS_LEFT - USERS_COL_ID;

// The id is padded to ten digits and the action word goes in at %s; a new row shows 0000000000.
std::string UserErrorText(std::uint32_t id, const char* action) {
    return FormatText("Hiba történt a(z) %010u azonosítójú felhasználó %s közben (QUERY)!",
                      {static_cast<unsigned>(id), action});
}

// The column must be below 64, since shifting the 64-bit one further is undefined.
bool MaskHas(std::uint64_t mask, unsigned column) {
    return (mask & (std::uint64_t{1} << column)) != 0;
}

} // namespace

std::string UserBalanceQuestion(std::uint32_t id, const std::string& name) {
    return FormatText("A(z) %010u azonosítójú felhasználó (%s) nem törölhető,\nmert van befizetett egyenlege!"
                      "\n\nFolytatja az adatok mentését ennek a tételnek a törlése nélkül?",
                      {static_cast<unsigned>(id), name});
}

std::string UserWithoutDoorGroupQuestion(std::uint32_t id, const std::string& name) {
    return FormatText(
        "A(z) %010u azonosítójú felhasználó (%s) nem menthető,\nmert nem helyezte ajtócsoportba!"
        "\n\nFolytatja az adatok mentését ennek a tételnek a mentése nélkül?",
        {static_cast<unsigned>(id), name});
}

UsersSaveSection::UsersSaveSection(UsersSaveSettings settings) : m_settings(std::move(settings)) {}

// A new row (id 0) has nothing stored to check. Otherwise the query finds the id only when the
// stored balance is not 0, and the question names the user.
std::optional<ReferenceCheck> UsersSaveSection::DeletionCheck(const ListRow& row) const {
    const std::uint32_t id = ReadRecordId(row.Text(USERS_COL_ID));
    if (id == 0)
        return std::nullopt;
    // The balance as the server holds it now: a payment booked since the fill counts as well.
    return ReferenceCheck{"SELECT `id` FROM `users` WHERE `id`=" + QuotedNumber(id) +
                              " AND `accountBalance`<>0",
                          UserBalanceQuestion(id, row.Text(USERS_COL_NAME))};
}

RowStatements UsersSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = ReadRecordId(row.Text(USERS_COL_ID));
    RowStatements deletion;
    deletion.errorText = UserErrorText(id, "törlése");
    deletion.goneText = RecordGoneText(id, kRecord);
    // A new row that was marked is never sent.
    if (id != 0) {
        // The clear and its guard share one where, so with a firm-bound operator a user of another
        // firm matches neither.
        const std::string where = BuildUserWhere(id, m_settings.operatorFirmId);
        deletion.statements.push_back(
            SaveStatement::Audited(BuildUserClear(where)).OnExistingRecord(BuildRowGuard("users", where)));
    }
    return deletion;
}

std::optional<std::string> UsersSaveSection::WriteRefusal(const ListRow& row, SaveContext& /*context*/) {
    const std::uint32_t id = ReadRecordId(row.Text(USERS_COL_ID));
    // Only a new row added by a recorder with no door group chosen is questioned; an existing row,
    // any other operator, or a door group id other than 0 passes. The id in the question is
    // therefore always 0.
    if (id != 0 || !m_settings.kind.IsRecorder() || ReadIdReference(row.Text(USERS_COL_DOORGROUP)) != 0)
        return std::nullopt;
    return UserWithoutDoorGroupQuestion(id, row.Text(USERS_COL_NAME));
}

UserValues UsersSaveSection::ValuesOf(const ListRow& row, std::uint32_t id) const {
    // A new user is one whose id cell reads 0; this changes the validity and anti-passback values
    // below.
    const bool newUser = id == 0;
    UserValues v;
    v.name = row.Text(USERS_COL_NAME);
    v.workerId = row.Text(USERS_COL_WORKER_ID);
    v.sex = ReadSex(row.Text(USERS_COL_SEX), m_settings.maleText);
    // An operator bound to a firm adds and keeps users of that firm only.
    v.firm = m_settings.operatorFirmId != 0 ? m_settings.operatorFirmId
                                            : ReadIdReference(row.Text(USERS_COL_FIRM));
    v.department = ReadIdReference(row.Text(USERS_COL_DEPARTMENT));
    v.costCenter = row.Text(USERS_COL_COST_CENTER);
    v.workGroup = ReadIdReference(row.Text(USERS_COL_WORKGROUP));
    v.doorGroup = ReadIdReference(row.Text(USERS_COL_DOORGROUP));
    v.cardCode = row.Text(USERS_COL_CARDCODE);
    v.cardCode2 = row.Text(USERS_COL_CARDCODE2);
    v.pinCode = row.Text(USERS_COL_PINCODE);
    v.accessMode = ReadChoiceDigit(row.Text(USERS_COL_ACCESS_MODE));
    v.dateOfBirth = row.Text(USERS_COL_DAY_OF_BIRTH);
    v.mothersMaidenName = row.Text(USERS_COL_MOTHERS_MAIDEN_NAME);
    v.personalCardId = row.Text(USERS_COL_PERSONAL_CARD_ID);
    v.vatNumber = row.Text(USERS_COL_VAT_NUMBER);
    v.bankAccountNumber = row.Text(USERS_COL_BANK_ACCOUNT_NUMBER);
    v.socialSecurityNumber = row.Text(USERS_COL_SOCIAL_SECURITY_NUMBER);
    v.licensePlates = row.Text(USERS_COL_LICENSE_PLATES);
    v.parkingSpot = row.Text(USERS_COL_PARKING_SPOT);
    v.address = row.Text(USERS_COL_ADDRESS);
    v.phone = row.Text(USERS_COL_TELEPHONE);
    v.email = row.Text(USERS_COL_EMAIL);
    v.note = row.Text(USERS_COL_NOTE);
    v.validFrom = row.Text(USERS_COL_VALID_FROM);
    v.validTo = row.Text(USERS_COL_VALID_TO);
    // Only the insert reads this flag; the updates always write the validity texts.
    v.validityToday = newUser && (m_settings.kind.IsRecorder() || m_settings.kind.passEditorOnly);
    v.guest = ReadChoiceDigit(row.Text(USERS_COL_GUEST_CARD));
    v.masterCard = ReadChoiceDigit(row.Text(USERS_COL_MASTER_CARD));
    v.btMac = row.Text(USERS_COL_BLUTOOTH_MAC);
    v.btRange = ReadBluetoothRange(row.Text(USERS_COL_BT_DISTANCE));
    v.cashAccess = ReadChoiceDigit(row.Text(USERS_COL_MONEY_FLUSHING_RIGHT));
    // A new user without a choice keeps anti-passback on.
    v.antiPassBack = ReadChoiceDigit(row.Text(USERS_COL_ANTIPASSBACK), newUser ? 1 : 0);
    v.motocycle = ReadChoiceDigit(row.Text(USERS_COL_MOTOCYCLE));
    v.overParkingMins = row.Text(USERS_COL_OVERPARKING_MINS);
    v.accountBalance = row.Text(USERS_COL_ACCOUNT_BALANCE);
    v.numAccessRightsLeft = row.Text(USERS_COL_NUM_ACCESS_RIGHTS_LEFT);
    v.dayBasedDecrementing = ReadChoiceDigit(row.Text(USERS_COL_DAY_BASED_ACCESS_RIGHT_DECREMENTING));
    v.doorOpenExtraTimeoutSeconds = row.Text(USERS_COL_DOOR_OPEN_EXTRA_TIMEOUT_SECONDS);
    v.priorityLot = ReadChoiceDigit(row.Text(USERS_COL_PRIORITY_LOT));
    v.rightForGuests = ReadChoiceDigit(row.Text(USERS_COL_RIGHT_FOR_GUESTS));
    v.autoUploadRequest = ReadChoiceDigit(row.Text(USERS_COL_AUTO_UPLOAD_REQUEST));
    // For a new user, or one missing from the loaded map, both write flags keep their default
    // true, so the cells are written.
    if (!newUser && m_settings.loaded != nullptr) {
        const auto loaded = m_settings.loaded->find(id);
        if (loaded != m_settings.loaded->end()) {
            // Changed by this operator: in the list, or in the user editor (its change mask).
            const std::uint64_t mask = g_columnChangeMasks.GetEntry(id);
            // Example: loaded balance "1500", cell "1500" and no balance bit in the mask give
            // false, so the update leaves a payment booked meanwhile alone; a cell of "2000" or a
            // set bit gives true.
            v.writeAccountBalance =
                MaskHas(mask, kBalanceColumn) || v.accountBalance != loaded->second.accountBalance;
            v.writeNumAccessRightsLeft = MaskHas(mask, kRightsLeftColumn) ||
                                         v.numAccessRightsLeft != loaded->second.numAccessRightsLeft;
        }
    }
    return v;
}

RowStatements UsersSaveSection::WriteStatements(const ListRow& row) {
    // A new row gets a single insert and returns early: no row guard, no gone text and no override
    // statements.
    const std::uint32_t id = ReadRecordId(row.Text(USERS_COL_ID));
    const UserValues values = ValuesOf(row, id);
    RowStatements writing;
    if (id == 0) {
        writing.errorText = UserErrorText(id, "hozzáadása");
        writing.statements.push_back(SaveStatement::Audited(BuildUserInsert(values)));
        return writing;
    }
    writing.errorText = UserErrorText(id, "módosítása");
    writing.goneText = RecordGoneText(id, kRecord);
    const std::string where = BuildUserWhere(id, m_settings.operatorFirmId);
    const UsersOperatorKind& kind = m_settings.kind;
    // A recorder who is not also pass-editor-only gets the narrower update; every other operator,
    // a pass editor included, gets the full one. The update runs only on an existing record,
    // through the guard built from the same where.
    writing.statements.push_back(SaveStatement::Audited(kind.IsRecorder() && !kind.passEditorOnly
                                                            ? BuildUserRecorderUpdate(values, where)
                                                            : BuildUserUpdate(values, where))
                                     .OnExistingRecord(BuildRowGuard("users", where)));
    // Each override column adds its own statement after the update, and only when a choice entry
    // is read; the blank entry adds nothing.
    if (const auto area = ReadOverrideArea(row.Text(USERS_COL_OVERRIDE_AREA)))
        writing.statements.push_back(SaveStatement::Audited(BuildUserAreaOverride(*area, where)));
    if (const auto area = ReadOverrideArea(row.Text(USERS_COL_OVERRIDE_VEHICLE_STATE)))
        writing.statements.push_back(SaveStatement::Audited(BuildUserVehicleOverride(*area, where)));
    return writing;
}

// Runs once the row's statements are stored: a deleted user's photo is removed, any other stored
// user may get a change notice. A row whose id cell reads 0 gets neither.
void UsersSaveSection::AfterRowStored(const ListRow& row, RowTreatment treatment, SaveContext& context) {
    const std::uint32_t id = ReadRecordId(row.Text(USERS_COL_ID));
    if (id == 0)
        return;
    if (treatment == RowTreatment::kDelete) {
        // The file store's answer does not matter: a user without a photo has nothing to delete.
        context.session.DeleteStoredFile(UserPhotoPath(id));
        return;
    }
    SendChangeNotice(row, id, context);
}

void UsersSaveSection::SendChangeNotice(const ListRow& row, std::uint32_t id, SaveContext& context) const {
    // An empty change mask sends nothing. Otherwise bits 0 and 1 are set first, and the body reads
    // the mask again, so it covers the first two columns as the lambda numbers them (USERS_COL_ID
    // and the next). The bits are set even when no mail goes out below.
    if (g_columnChangeMasks.GetEntry(id) == 0)
        return;
    g_columnChangeMasks.SetBit(id, 0);
    g_columnChangeMasks.SetBit(id, 1);
    const std::string recipient = ChangeNoticeRecipient(row.Text(USERS_COL_EMAIL));
    // No mail without a mail server or without a recipient from the row's email cell.
    if (!context.mailer.HasServer() || recipient.empty())
        return;
    const MailSettings& mail = context.mailer.Settings();
    // The headers are indexed by the same column numbers the lambda takes, counted from
    // USERS_COL_ID.
    const std::string body = BuildChangeNoticeBody(
        mail.serverName, mail.serverDescription, m_settings.headers,
        [&row](int column) { return row.Text(USERS_COL_ID + column); }, g_columnChangeMasks.GetEntry(id));
    // A mail that does not go out does not stop the save.
    context.mailer.SendHtml(recipient, ChangeNoticeSubject(mail.serverName), body, kContentLanguage);
}
