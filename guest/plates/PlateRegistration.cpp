/*
 * Frees a licence plate from the users holding it and registers a card-less guest under it, all
 * through one ISqlSession. Each public function opens the session itself and closes it through
 * SqlSessionCloser at scope end, and failures are shown to the operator in an error box.
 * Registration expects ReleasePlateFromOtherUsers to have run first, because it finds the guest's
 * user by exact plate after reusing or inserting one.
 */
#include "guest/plates/PlateRegistration.h"

#include "guest/GuestSessionOpening.h"
#include "guest/plates/LicensePlate.h"
#include "platform/qt/IMessageBox.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SqlValues.h"

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kCaption = "KorvantaClient";
constexpr unsigned kEventGuestRegistered = 65;

void Tell(QWidget* parent, const std::string& text) {
    plat::ShowMessage(parent, text, kCaption, plat::MessageButtons::Ok, plat::MessageIcon::Error);
}

// Plates are [0-9A-Z] only, so the boolean-mode text carries no operator.
std::string HoldersCondition(const std::string& plate) {
    return "match(licensePlate) against(" + QuotedText(plate) + " in boolean mode)";
}

struct Holder {
    std::uint32_t id = 0;
    std::string plates;
    std::string validFrom;
    std::string validTo;
};

// True only when the read reports kRead, so a failed query is not mistaken for an empty result;
// each row's first four columns fill one holder.
bool ReadHolders(ISqlSession& session, const std::string& statement, std::vector<Holder>& holders) {
    return session.Read(statement, [&holders](const ResultRow& row) {
        holders.push_back({row.Unsigned(0), row.Text(1), row.Text(2), row.Text(3)});
    }) == ISqlSession::ReadResult::kRead;
}

// Each holder keeps its other plates; a holder whose plates changed meanwhile is left as it is.
bool TakePlateFrom(ISqlSession& session, const std::vector<Holder>& holders, const std::string& plate) {
    bool written = true;
    for (const Holder& holder : holders) {
        const std::string kept = RemovePlateToken(holder.plates, plate);
        // Nothing is written when RemovePlateToken leaves the list unchanged. Execute runs before
        // `written` is tested, so every holder is still tried after a failure, and the result is
        // false if any update failed.
        if (kept != holder.plates)
            written = session.Execute("update users set licensePlate=" + QuotedText(kept) +
                                      " where id=" + std::to_string(holder.id) +
                                      " and licensePlate=" + QuotedText(holder.plates)) &&
                      written;
    }
    return written;
}

// One line per holder, its id zero-padded to ten digits (42 gives [0000000042]), then its validity
// range.
std::string HoldersQuestion(const std::string& plate, const std::vector<Holder>& holders) {
    std::string text = "A megadott rendszám (" + plate + ") használatban van:\n\n";
    for (const Holder& holder : holders) {
        char id[16];
        std::snprintf(id, sizeof id, "%010u", holder.id);
        text += "[" + std::string(id) + "] " + holder.validFrom + " .. " + holder.validTo + "\n";
    }
    return text + "\nKívánja folytatni a rendszámok törlésével?";
}

// The first row's first column. The read result is ignored, so a failed query and an empty one
// both give none.
std::optional<std::uint32_t> FirstId(ISqlSession& session, const std::string& statement) {
    std::optional<std::uint32_t> id;
    session.Read(statement, [&id](const ResultRow& row) {
        if (!id)
            id = row.Unsigned(0);
    });
    return id;
}

std::string PlateUserStatement(const std::string& plate) {
    return "select id from users where licensePlate=" + QuotedText(plate);
}

} // namespace

// The descending order with limit 1 makes the only row the newest ticket; an unopened session
// gives none without a message.
std::optional<std::string> LookUpParkingTicketPlate(ISqlSession& session, const std::string& barcode) {
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return std::nullopt;
    SqlSessionCloser closer(session);
    std::optional<std::string> plate;
    session.Read("select licensePlate from parkingtickets where barcode=" + QuotedText(barcode) +
                     " order by startTime desc limit 1",
                 [&plate](const ResultRow& row) {
                     if (!plate)
                         plate = NormalizeLicensePlate(row.Text(0));
                 });
    return plate;
}

// Two sessions with the dialog between them. The first silently strips inactive holders, reads
// whoever is left and returns true when nobody is. After a Yes, a new session re-reads the
// holders, which may have changed meanwhile, and strips them.
bool ReleasePlateFromOtherUsers(QWidget* parent, ISqlSession& session, const std::string& plate) {
    if (plate.empty())
        return true;
    if (!OpenGuestSessionOrTell(parent, session))
        return false;
    std::vector<Holder> inactive;
    {
        SqlSessionCloser closer(session);
        if (ReadHolders(session,
                        "select id, licensePlate from users where " + HoldersCondition(plate) +
                            " and !SRVIsUserActive(id, 0)",
                        inactive))
            TakePlateFrom(session, inactive, plate);
        std::vector<Holder> active;
        if (!ReadHolders(session,
                         "select id, licensePlate, validFrom, validTo from users where " +
                             HoldersCondition(plate),
                         active)) {
            Tell(parent, kQueryFailedMessage);
            return false;
        }
        if (active.empty())
            return true;
        inactive = std::move(active);
    }
    // No slot is held while the operator decides.
    if (plat::ShowMessage(parent, HoldersQuestion(plate, inactive), kCaption, plat::MessageButtons::YesNo,
                          plat::MessageIcon::Warning, 1) != plat::MessageAnswer::Yes)
        return false;
    if (!OpenGuestSessionOrTell(parent, session))
        return false;
    SqlSessionCloser closer(session);
    std::vector<Holder> holders;
    // Read again rather than reusing the listed holders; a failed read or any failed update is
    // reported and gives false.
    if (!ReadHolders(session, "select id, licensePlate from users where " + HoldersCondition(plate),
                     holders) ||
        !TakePlateFrom(session, holders, plate)) {
        Tell(parent, kQueryFailedMessage);
        return false;
    }
    return true;
}

// An empty barcode returns before any session is opened.
void DeleteParkingTicket(QWidget* parent, ISqlSession& session, const std::string& barcode) {
    if (barcode.empty() || !OpenGuestSessionOrTell(parent, session))
        return;
    SqlSessionCloser closer(session);
    if (!session.Execute("delete from `parkingtickets` where `barcode`=" + QuotedText(barcode)))
        Tell(parent, kQueryFailedMessage);
}

// The reuse update runs first, and the lookup by exact plate then tells whether it found a user;
// if not, one is inserted. That user's id ties the area update, the `guests` row and the event row
// together.
bool RegisterGuestByPlate(QWidget* parent, ISqlSession& session, const PlateGuest& guest) {
    if (!OpenGuestSessionOrTell(parent, session))
        return false;
    SqlSessionCloser closer(session);
    // `values` starts with the bare group id so that it completes `doorGroupId=` in the update.
    const std::string group = std::to_string(guest.groupId);
    const std::string values =
        group + ", validFrom=" + QuotedText(guest.validFrom) + ", validTo=" + QuotedText(guest.validTo) +
        ", licensePlate=" + QuotedText(guest.plate) + ", firm=" + std::to_string(guest.targetFirm);
    // A failed reuse stops here: inserting then could leave a second user with the plate.
    if (!session.Execute(
            "update users set accessMode=1, doorGroupId=" + values +
            " where guest>0 and cardCode=0 and cardCode2=0 and (doorGroupId=0 or (accessMode=1 and "
            "validTo<now())) order by validTo asc limit 1")) {
        Tell(parent, kQueryFailedMessage);
        return false;
    }
    std::optional<std::uint32_t> user = FirstId(session, PlateUserStatement(guest.plate));
    if (!user) {
        if (!session.Execute(
                "insert into users (guest, accessMode, doorGroupId, validFrom, validTo, licensePlate, "
                "firm) values (1, 1, " +
                group + ", " + QuotedText(guest.validFrom) + ", " + QuotedText(guest.validTo) + ", " +
                QuotedText(guest.plate) + ", " + std::to_string(guest.targetFirm) + ")")) {
            Tell(parent, kQueryFailedMessage);
            return false;
        }
        user = FirstId(session, PlateUserStatement(guest.plate));
    }
    if (!user)
        return false;
    const std::string userId = std::to_string(*user);
    // Unchecked. MySQL applies single-table update assignments left to right, so stayInArea takes
    // the area just set.
    session.Execute("update users set enteredToArea=(select parkingArea from doorgroups where id=" + group +
                    " limit 1), stayInArea=enteredToArea where id=" + userId);
    if (!session.Execute("INSERT INTO `guests` (`time`, `userId`, `doorGroup`, `name`, `licensePlate`, "
                         "`targetFirm`, `targetPerson`, `note`, `arrived`) VALUES (NOW(), '" +
                         userId + "', '" + group + "', " + QuotedText(guest.name) + ", " +
                         QuotedText(guest.plate) + ", '" + std::to_string(guest.targetFirm) + "', '" +
                         std::to_string(guest.targetPerson) + "', " + QuotedText(guest.note) + ", NOW())")) {
        Tell(parent, kQueryFailedMessage);
        return false;
    }
    // The user's newest `guests` row by time is taken as the one just inserted; its id goes into
    // the event.
    const std::optional<std::uint32_t> guestId = FirstId(
        session, "SELECT `id` FROM `guests` WHERE `userId`=" + userId + " ORDER BY `time` DESC LIMIT 1");
    if (!guestId)
        return false;
    // Unchecked: true is returned once the `guests` row exists, even if this insert fails.
    session.Execute("INSERT INTO `eventlist` (`time`, `userId`, `event`, `guestId`) VALUES (NOW(), '" +
                    userId + "', '" + std::to_string(kEventGuestRegistered) + "', '" +
                    std::to_string(*guestId) + "')");
    return true;
}
