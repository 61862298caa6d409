/*
 * Implements the visitor-registration panel: it lays out its controls in dialog units, registers
 * each under its id and wires the edits, combos and buttons to handlers. The first show loads door
 * groups, issuer doors, host firms and persons over sessions on slot 3, and each registration
 * reloads the groups first. Both registration paths read the visitor from the controls, stop if
 * the group list changed, then check group and host before writing anything. m_hostFirmIds and
 * m_hostPersons run index-parallel to their combos, each starting with a zero entry for "-", and
 * two flags together gate the by-plate button.
 */
#include "guest/registration/CGuestClientDlg.h"

#include "common/OperatorSession.h"
#include "guest/GuestSessionOpening.h"
#include "guest/cards/CCardDesk.h"
#include "guest/cards/IssuerDoor.h"
#include "guest/issuing/CGroupLevelCombos.h"
#include "guest/issuing/IssuerDoorChoices.h"
#include "guest/issuing/IssuingLists.h"
#include "guest/issuing/IssuingPanelRules.h"
#include "guest/issuing/PickerDates.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/plates/LicensePlate.h"
#include "guest/plates/PlateRegistration.h"
#include "net/DoorGroupQueries.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/IMessageBox.h"
#include "platform/qt/QtColor.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/controls/CMyComboBox.h"
#include "ui/controls/PlainLabel.h"
#include "ui/controls/SetReadOnlyFieldText.h"
#include "views/frame/CServerSqlSession.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <variant>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

// A QPointer, so it reads null once the panel is deleted.
QPointer<CGuestClientDlg> g_guestClientDlg;

namespace {

// The server connection slot that every session of this panel opens on.
constexpr int kSlot = 3;
// The rule slot given to HasDoorGroupRule when an operator door group limits the issuer doors.
constexpr int kDoorRuleSlot = 1;
constexpr const char* kCaption = "KorvantaClient";
constexpr const char* kTitle = "Vendégkártya regisztráció";
constexpr const char* kChooseGroupMessage = "Nem választott ki csoportot!";
constexpr const char* kChooseIssuerMessage = "Nem választott ki vendégkártya kiadót!";
// Persons of every firm who may receive guests; the left join keeps persons with no matching firm,
// whose firm name then reads '<n/a>'.
constexpr const char* kPersonsOfAnyFirm =
    "select u.id, u.name, f.id, ifnull(f.name, '<n/a>') from users u left join firms f on (u.firm = f.id) "
    "where u.rightForGuests>0 order by u.name asc";

// Passes the length explicitly, so the whole string converts as UTF-8 even if it holds a zero
// byte.
QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void Tell(QWidget* parent, const std::string& text) {
    plat::ShowMessage(parent, text, kCaption, plat::MessageButtons::Ok, plat::MessageIcon::Error);
}

QLabel* AddLabel(QWidget* parent, const char* text, const QRect& place) {
    auto* label = new PlainLabel(QString::fromUtf8(text), parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CDockedPanel::PaintAsStatic(label);
    return label;
}

void AddFrame(QWidget* parent, const char* title, const QRect& place) {
    auto* frame = new QGroupBox(QString::fromUtf8(title), parent);
    frame->setGeometry(place);
    frame->setAccessibleName(QString::fromUtf8(title));
    // Lowered beneath its siblings so the frame never covers the controls placed inside its
    // rectangle.
    frame->lower();
}

} // namespace

CGuestClientDlg::CGuestClientDlg(QWidget* owner)
    : CDockedPanel(owner, plat::DluRectToPixels(0, 0, 204, 330).size(), DockCorner::BottomRight) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setAccessibleName(QString::fromUtf8(kTitle));
    AddCloseButton();
    if (QWidget* close = Item(kIdClose))
        close->setAccessibleName(QStringLiteral("Bezárás"));
    // An issuing panel stays while the window manager asks it to close: only its "×" hides it.
    IgnoreWindowClose();
    BuildControls();
}

CGuestClientDlg::~CGuestClientDlg() = default;

void CGuestClientDlg::BuildControls() {
    AddFrame(this, "Csoport", plat::DluRectToPixels(6, 14, 192, 70));
    auto* groupText = new QLineEdit(Q(kChooseGroupText), this);
    groupText->setGeometry(plat::DluRectToPixels(12, 25, 180, 12));
    // Read-only because the group is set only by choosing it in the level combos; ChosenGroupId
    // later reads the id back out of this text.
    groupText->setReadOnly(true);
    groupText->setAccessibleName(QStringLiteral("Választott csoport"));
    RegisterItem(kIdGroupText, groupText);
    std::array<QComboBox*, 3> levels{};
    const std::tuple<int, const char*> levelIds[] = {{kIdGroupLevel1, "Csoport 1. szint"},
                                                     {kIdGroupLevel2, "Csoport 2. szint"},
                                                     {kIdGroupLevel3, "Csoport 3. szint"}};
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const auto& [id, name] = levelIds[level];
        levels[level] = new QComboBox(this);
        levels[level]->setGeometry(plat::DluRectToPixels(12, 40 + 14 * static_cast<int>(level), 180, 12));
        levels[level]->setAccessibleName(QString::fromUtf8(name));
        RegisterItem(id, levels[level]);
    }
    // The three combos are handed over together; the callback receives an index into
    // m_levels->Groups().
    m_levels = std::make_unique<CGroupLevelCombos>(levels, [this](int chosen) { OnGroupChosen(chosen); });

    AddFrame(this, "Érvényesség", plat::DluRectToPixels(6, 86, 192, 28));
    for (const auto& [id, x, name] : {std::tuple{kIdValidFrom, 8, "Érvényesség kezdete"},
                                      std::tuple{kIdValidTo, 106, "Érvényesség vége"}}) {
        // Both pickers start at midnight today until a chosen group sets its validity.
        auto* picker = new QDateTimeEdit(QDateTime(QDate::currentDate(), QTime(0, 0)), this);
        UseStatementFormat(*picker);
        picker->setGeometry(plat::DluRectToPixels(x, 97, 92, 12));
        picker->setAccessibleName(QString::fromUtf8(name));
        RegisterItem(id, picker);
    }
    // The "_" sits in the gap between the two pickers as a range mark.
    AddLabel(this, "_", plat::DluRectToPixels(101, 97, 4, 12));

    AddFrame(this, "Vendég adatai", plat::DluRectToPixels(6, 116, 192, 72));
    // Each row holds control id, y in dialog units, label text and accessible name, so each label
    // and its edit share one line.
    const std::tuple<int, int, const char*, const char*> edits[] = {
        {kIdName, 127, "Név:", "Vendég neve"},
        {kIdLicensePlate, 141, "Rendszám:", "Rendszám"},
        {kIdNote, 155, "Megjegyzés:", "Megjegyzés"},
        {kIdParkingTicket, 169, "Parkolójegy:", "Parkolójegy"},
    };
    for (const auto& [id, y, label, name] : edits) {
        AddLabel(this, label, plat::DluRectToPixels(10, y, 50, 12));
        auto* edit = new QLineEdit(this);
        edit->setGeometry(plat::DluRectToPixels(62, y, 132, 12));
        edit->setAccessibleName(QString::fromUtf8(name));
        RegisterItem(id, edit);
    }

    AddFrame(this, "Látogatás célja", plat::DluRectToPixels(6, 190, 192, 44));
    for (const auto& [id, y, label, name] :
         {std::tuple{kIdHostFirm, 201, "Cég:", "Meglátogatott cég"},
          std::tuple{kIdHostPerson, 216, "Személy:", "Meglátogatott személy"}}) {
        AddLabel(this, label, plat::DluRectToPixels(10, y, 50, 12));
        auto* combo = new CMyComboBox(this);
        combo->setEditable(true);
        // Typed text never becomes an entry, so EntryOf maps the text back to a row of
        // m_hostFirmIds or m_hostPersons, or to -1.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setGeometry(plat::DluRectToPixels(62, y, 132, 12));
        combo->setAccessibleName(QString::fromUtf8(name));
        combo->lineEdit()->setAccessibleName(QString::fromUtf8(name));
        // Entry 0, "-", is the "no choice" row that the id lists mirror with a zero.
        combo->addItem(QStringLiteral("-"));
        RegisterItem(id, combo);
    }

    AddFrame(this, "Vendégkártya kiadó", plat::DluRectToPixels(6, 236, 192, 74));
    auto* issuer = new QComboBox(this);
    issuer->setGeometry(plat::DluRectToPixels(12, 248, 180, 12));
    issuer->setAccessibleName(QStringLiteral("Vendégkártya kiadó"));
    RegisterItem(kIdIssuer, issuer);
    auto* atIssuer = new CSkinnedButton(QString::fromUtf8("Érvényesítés"), this);
    atIssuer->setGeometry(plat::DluRectToPixels(12, 264, 180, 14));
    atIssuer->setAccessibleName(QString::fromUtf8("Érvényesítés a vendégkártya kiadón"));
    RegisterItem(kIdRegisterAtIssuer, atIssuer);
    auto* byPlate =
        new CSkinnedButton(QString::fromUtf8("Érvényesítés kártya nélkül, rendszám alapján"), this);
    byPlate->setGeometry(plat::DluRectToPixels(12, 282, 180, 14));
    byPlate->setAccessibleName(byPlate->text());
    // Stays disabled until UpdateRegisterButton sees both a plate and an acceptable parking
    // ticket.
    byPlate->setEnabled(false);
    RegisterItem(kIdRegisterByPlate, byPlate);
    auto* reset = new CSkinnedButton(QString::fromUtf8("Alaphelyzetbe állítás"), this);
    reset->setGeometry(plat::DluRectToPixels(12, 312, 180, 14));
    reset->setAccessibleName(QString::fromUtf8("Vendégkártya kiadó alaphelyzetbe állítása"));
    RegisterItem(kIdResetIssuer, reset);

    auto* plate = ItemAs<QLineEdit>(kIdLicensePlate);
    // An upper-case edit: the plate shows as the operator will read it on the car.
    connect(plate, &QLineEdit::textEdited, plate, [plate](const QString& text) {
        const QString upper = text.toUpper();
        // Returning when already upper case skips a setText that would fire textChanged, and so
        // OnChangeLicensePlate, a second time.
        if (upper == text)
            return;
        // setText puts the cursor at the end; restoring the saved position lets typing in the
        // middle of the plate continue in place.
        const int cursor = plate->cursorPosition();
        plate->setText(upper);
        plate->setCursorPosition(cursor);
    });
    // textChanged, unlike textEdited, also fires for setText, so a plate filled in from a parking
    // ticket or normalised by ReadVisitor updates m_plateEntered too.
    connect(plate, &QLineEdit::textChanged, this, [this] { OnChangeLicensePlate(); });
    connect(ItemAs<QLineEdit>(kIdParkingTicket), &QLineEdit::textChanged, this,
            [this] { OnChangeParkingTicket(); });
    connect(ItemAs<QComboBox>(kIdHostFirm), &QComboBox::currentIndexChanged, this,
            [this] { OnSelChangeHostFirm(); });
    connect(atIssuer, &QAbstractButton::clicked, this, [this] { OnClickedRegisterAtIssuer(); });
    connect(reset, &QAbstractButton::clicked, this, [this] { OnClickedResetIssuer(); });
    connect(byPlate, &QAbstractButton::clicked, this, [this] { OnClickedRegisterByPlate(); });
}

void CGuestClientDlg::showEvent(QShowEvent* event) {
    CDockedPanel::showEvent(event);
    // The flag is set before loading, so a load that failed is not retried on a later show; reset
    // and registration reload instead.
    if (m_listsLoaded)
        return;
    m_listsLoaded = true;
    ReloadDoorGroups();
    LoadHostFirmsAndPersons();
}

bool CGuestClientDlg::ReloadDoorGroups() {
    std::vector<CGuestDoorGroup> loaded;
    std::vector<std::string> failures;
    std::optional<std::vector<std::string>> issuers;
    // If the session cannot be opened the operator is told, nothing is read and loaded stays
    // empty, which GroupIdsDiffer then compares with the groups shown.
    CServerSqlSession session(g_serverConnection, kSlot);
    if (OpenGuestSessionOrTell(this, session)) {
        // The closer ends the session with this block, so the collected failures below are shown
        // only after it is closed.
        SqlSessionCloser closer(session);
        loaded = ReadGuestCardGroups(session, failures);
        std::function<bool(std::uint32_t)> mayUseDoor;
        // Without an operator door group, mayUseDoor stays an empty std::function.
        if (g_operatorDoorGroupId != 0)
            mayUseDoor = [](std::uint32_t door) {
                return HasDoorGroupRule(kDoorRuleSlot, g_operatorDoorGroupId, door);
            };
        issuers = ReadIssuerDoors(session, mayUseDoor, failures);
    }
    for (const std::string& failure : failures)
        Tell(this, failure);
    // When issuers is empty the issuer combo keeps its previous entries.
    if (issuers) {
        RefillIssuerDoorChoices(*ItemAs<QComboBox>(kIdIssuer), *issuers);
    }
    const bool changed = GroupIdsDiffer(m_levels->Groups(), loaded);
    // Only a change in group ids rebuilds the levels and resets the group text to the prompt;
    // unchanged ids keep the operator's choice.
    if (changed) {
        m_levels->Rebuild(loaded);
        SetReadOnlyFieldText(*ItemAs<QLineEdit>(kIdGroupText), Q(kChooseGroupText));
    }
    m_levels->Cascade();
    return changed;
}

void CGuestClientDlg::OnGroupChosen(int chosen) {
    const std::vector<CGuestDoorGroup>& groups = m_levels->Groups();
    // Negative or too-large indexes are ignored, leaving the group text and pickers as they were.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= groups.size())
        return;
    const CGuestDoorGroup& group = groups[static_cast<std::size_t>(chosen)];
    // The bracketed id in this text is the only record of the choice; ChosenGroupId parses it back
    // with BracketedId.
    SetReadOnlyFieldText(*ItemAs<QLineEdit>(kIdGroupText), Q(BracketedIdText(group.id, group.name)));
    ShowValidity(*ItemAs<QDateTimeEdit>(kIdValidFrom), *ItemAs<QDateTimeEdit>(kIdValidTo),
                 GroupValidity(group, LocalToday()));
}

std::uint32_t CGuestClientDlg::ChosenGroupId() const {
    return BracketedId(Text(ItemAs<QLineEdit>(kIdGroupText)));
}

std::uint32_t CGuestClientDlg::ChosenIssuerDoor() const {
    return BracketedId(ItemAs<QComboBox>(kIdIssuer)->currentText().toStdString());
}

int CGuestClientDlg::EntryOf(const QComboBox* combo) {
    const QString text = combo->currentText();
    // The current index counts only while its entry text equals the edit text; otherwise the typed
    // text is matched case-insensitively, e.g. entries "-", "Alfa" with "alfa" typed gives 1, and
    // text matching no entry gives -1.
    if (combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == text)
        return combo->currentIndex();
    return combo->findText(text, Qt::MatchFixedString);
}

bool CGuestClientDlg::ReadHostPersons(std::uint32_t firmId) {
    CServerSqlSession session(g_serverConnection, kSlot);
    if (!OpenGuestSessionOrTell(this, session))
        return false;
    SqlSessionCloser closer(session);
    auto* persons = ItemAs<QComboBox>(kIdHostPerson);
    // Signals are blocked so that clearing and refilling emit no index-change signals.
    const QSignalBlocker quiet(persons);
    persons->clear();
    persons->addItem(QStringLiteral("-"));
    // The empty HostPerson pairs with the "-" entry, keeping m_hostPersons index-aligned with the
    // combo.
    m_hostPersons = {HostPerson{}};
    const std::string statement =
        firmId == 0 ? std::string(kPersonsOfAnyFirm)
                    : "select u.id, u.name, f.id, ifnull(f.name, '<n/a>') from users u left join firms f on "
                      "(u.firm = f.id) where u.firm=" +
                          std::to_string(firmId) + " and u.rightForGuests>0 order by u.name asc";
    session.Read(statement, [this, persons](const ResultRow& row) {
        // The entry shows "name (firm)" only when the firm id is non-zero, e.g. a person of firm 3
        // named "Alfa" reads "Name (Alfa)"; otherwise just the name.
        m_hostPersons.push_back({row.Unsigned(0), row.Unsigned(2)});
        persons->addItem(Q(row.Unsigned(2) != 0 ? row.Text(1) + " (" + row.Text(3) + ")" : row.Text(1)));
    });
    return true;
}

void CGuestClientDlg::LoadHostFirmsAndPersons() {
    CServerSqlSession session(g_serverConnection, kSlot);
    if (!OpenGuestSessionOrTell(this, session))
        return;
    {
        SqlSessionCloser closer(session);
        auto* firms = ItemAs<QComboBox>(kIdHostFirm);
        const QSignalBlocker quiet(firms);
        firms->clear();
        firms->addItem(QStringLiteral("-"));
        // Firm id 0 stands for "-" and keeps m_hostFirmIds aligned with the combo entries.
        m_hostFirmIds = {0};
        // Only firms with at least one person who may receive guests are listed.
        session.Read("select f.id, f.name from firms f where (select count(*) from users u where u.firm=f.id "
                     "and u.rightForGuests>0)>0 order by f.name asc",
                     [this, firms](const ResultRow& row) {
                         m_hostFirmIds.push_back(row.Unsigned(0));
                         firms->addItem(Q(row.Text(1)));
                     });
        // Set while signals are blocked, so OnSelChangeHostFirm does not run; the persons of every
        // firm are read below instead.
        firms->setCurrentIndex(0);
    }
    if (ReadHostPersons(0))
        ItemAs<QComboBox>(kIdHostPerson)->setCurrentIndex(0);
}

void CGuestClientDlg::OnSelChangeHostFirm() {
    const int firm = EntryOf(ItemAs<QComboBox>(kIdHostFirm));
    const int person = EntryOf(ItemAs<QComboBox>(kIdHostPerson));
    // The person's id is taken before the refill, since ReadHostPersons replaces m_hostPersons;
    // entry 0 or an unmatched text gives 0.
    const std::uint32_t previous = person > 0 && static_cast<std::size_t>(person) < m_hostPersons.size()
                                       ? m_hostPersons[static_cast<std::size_t>(person)].id
                                       : 0;
    // Entry 0, "-", or a text matching no firm reads the persons of every firm.
    const std::uint32_t firmId = firm > 0 && static_cast<std::size_t>(firm) < m_hostFirmIds.size()
                                     ? m_hostFirmIds[static_cast<std::size_t>(firm)]
                                     : 0;
    // When the server cannot be asked, the person list is left as it was.
    if (!ReadHostPersons(firmId))
        return;
    auto* persons = ItemAs<QComboBox>(kIdHostPerson);
    const QSignalBlocker quiet(persons);
    // Puts the combo back on the previous person if the new list has it, with signals blocked
    // while the index moves.
    persons->setCurrentIndex(HostPersonEntryAfterRefill(m_hostPersons, previous));
}

PlateGuest CGuestClientDlg::ReadVisitor(std::string& parkingTicket) {
    auto* plateEdit = ItemAs<QLineEdit>(kIdLicensePlate);
    // The raw ticket text is handed back; callers pass it through ParkingTicketBarcode before
    // deleting the ticket.
    parkingTicket = Text(ItemAs<QLineEdit>(kIdParkingTicket));
    const std::string typedPlate = Text(plateEdit);
    PlateGuest visitor;
    visitor.groupId = ChosenGroupId();
    visitor.validFrom = PickerText(*ItemAs<QDateTimeEdit>(kIdValidFrom));
    visitor.validTo = PickerText(*ItemAs<QDateTimeEdit>(kIdValidTo));
    visitor.name = Text(ItemAs<QLineEdit>(kIdName));
    // The note is built from the plate as typed, before normalisation changes it.
    visitor.note = ExtendGuestNote(Text(ItemAs<QLineEdit>(kIdNote)), parkingTicket, typedPlate);
    visitor.plate = NormalizeLicensePlate(typedPlate);
    // Writing the normalised plate back fires textChanged, which refreshes m_plateEntered.
    plateEdit->setText(Q(visitor.plate));
    return visitor;
}

bool CGuestClientDlg::GroupAndHostChosenOrTell(PlateGuest& visitor) {
    // Group 0 marks a guest taken off a ticket: a visitor registered so could never enter, and a door
    // programmed so registers no card though the operator is told to hold one.
    if (visitor.groupId == 0) {
        Tell(this, kChooseGroupMessage);
        return false;
    }
    // ResolveVisitHost receives each combo's entry with its parallel id list and returns either
    // the host or a refusal text for the operator.
    const auto host = ResolveVisitHost(EntryOf(ItemAs<QComboBox>(kIdHostPerson)), m_hostPersons,
                                       EntryOf(ItemAs<QComboBox>(kIdHostFirm)), m_hostFirmIds);
    if (const auto* refusal = std::get_if<std::string>(&host)) {
        Tell(this, *refusal);
        return false;
    }
    visitor.targetFirm = std::get<VisitHost>(host).targetFirm;
    visitor.targetPerson = std::get<VisitHost>(host).targetPerson;
    return true;
}

void CGuestClientDlg::OnClickedRegisterAtIssuer() {
    std::string ticket;
    // The visitor and door are read before the reload, since a rebuild resets the group text and
    // the issuer combo is refilled.
    PlateGuest visitor = ReadVisitor(ticket);
    const std::uint32_t door = ChosenIssuerDoor();
    // A changed group list stops the registration, as the group the operator saw may no longer
    // match the new levels.
    if (ReloadDoorGroups()) {
        Tell(this, kGroupListChangedMessage);
        return;
    }
    if (door == 0) {
        Tell(this, kChooseIssuerMessage);
        return;
    }
    if (!GroupAndHostChosenOrTell(visitor))
        return;
    IssuerDoorSettings settings;
    settings.doorId = door;
    settings.groupId = visitor.groupId;
    settings.name = visitor.name;
    settings.note = visitor.note;
    settings.validFrom = visitor.validFrom;
    settings.validTo = visitor.validTo;
    settings.visit = IssuerDoorVisit{visitor.plate, visitor.targetFirm, visitor.targetPerson};
    // g_guestInfoDlg is tested first because the guest info panel may not exist.
    settings.ticketBeingBuilt = g_guestInfoDlg != nullptr && g_guestInfoDlg->LastGuestId() != 0;

    CServerSqlSession session(g_serverConnection, kSlot);
    // The plate is released from other users before the door is programmed; a refusal stops here.
    if (!ReleasePlateFromOtherUsers(this, session, visitor.plate))
        return;
    CCardDesk desk(this);
    // The ticket is deleted only when programming succeeded and m_parkingTicketOk holds.
    if (ProgramIssuerDoor(session, desk, settings) && m_parkingTicketOk)
        DeleteParkingTicket(this, session, ParkingTicketBarcode(ticket));
}

void CGuestClientDlg::OnClickedResetIssuer() {
    // Read before the reload, which refills the issuer combo and may move its current entry.
    const std::uint32_t door = ChosenIssuerDoor();
    ReloadDoorGroups();
    LoadHostFirmsAndPersons();
    // The four text fields are cleared even when no door is chosen; only the door reset itself
    // needs one.
    for (const int id : {kIdName, kIdLicensePlate, kIdNote, kIdParkingTicket})
        ItemAs<QLineEdit>(id)->clear();
    if (door == 0) {
        Tell(this, kChooseIssuerMessage);
        return;
    }
    CServerSqlSession session(g_serverConnection, kSlot);
    CCardDesk desk(this);
    ResetIssuerDoor(session, desk, door);
}

void CGuestClientDlg::PaintParkingTicket() {
    auto* ticket = ItemAs<QLineEdit>(kIdParkingTicket);
    QPalette palette = ticket->palette();
    // An unknown ticket turns the edit's background kWarningColour; an acceptable one takes the
    // panel's own base colour back.
    palette.setColor(QPalette::Base, m_parkingTicketOk ? QWidget::palette().color(QPalette::Base)
                                                       : plat::ToQColor(kWarningColour));
    ticket->setPalette(palette);
}

void CGuestClientDlg::UpdateRegisterButton() {
    QWidget* button = Item(kIdRegisterByPlate);
    // The by-plate button needs both a plate and an acceptable ticket; setEnabled is called only
    // when the state changes.
    const bool enabled = m_parkingTicketOk && m_plateEntered;
    if (button->isEnabled() != enabled)
        button->setEnabled(enabled);
}

void CGuestClientDlg::OnChangeParkingTicket() {
    auto* ticket = ItemAs<QLineEdit>(kIdParkingTicket);
    const int cursor = ticket->cursorPosition();
    const bool wasOk = m_parkingTicketOk;
    const std::string barcode = ParkingTicketBarcode(Text(ticket));
    std::string plate;
    // An empty barcode counts as acceptable; a non-empty one only once the server finds its plate.
    m_parkingTicketOk = barcode.empty();
    if (!barcode.empty()) {
        CServerSqlSession session(g_serverConnection, kSlot);
        // A barcode the server does not know leaves the flag false and plate empty.
        if (const auto found = LookUpParkingTicketPlate(session, barcode)) {
            plate = *found;
            m_parkingTicketOk = true;
        }
    }
    if (wasOk != m_parkingTicketOk)
        PaintParkingTicket();
    UpdateRegisterButton();
    // The plate edit is overwritten on every ticket change, with the ticket's plate or an empty
    // text, which also refreshes m_plateEntered.
    ItemAs<QLineEdit>(kIdLicensePlate)->setText(Q(plate));
    ticket->setCursorPosition(cursor);
}

void CGuestClientDlg::OnChangeLicensePlate() {
    // A plate counts as entered only if something is left after NormalizeLicensePlate.
    m_plateEntered = !NormalizeLicensePlate(Text(ItemAs<QLineEdit>(kIdLicensePlate))).empty();
    UpdateRegisterButton();
}

void CGuestClientDlg::OnClickedRegisterByPlate() {
    std::string ticket;
    PlateGuest guest = ReadVisitor(ticket);
    // Same guard as the issuer path: a changed group list stops before anything is written.
    if (ReloadDoorGroups()) {
        Tell(this, kGroupListChangedMessage);
        return;
    }
    if (!GroupAndHostChosenOrTell(guest))
        return;

    CServerSqlSession session(g_serverConnection, kSlot);
    // Registration runs only after the plate is released from other users; either failing stops
    // before the ticket is touched.
    if (!ReleasePlateFromOtherUsers(this, session, guest.plate) ||
        !RegisterGuestByPlate(this, session, guest))
        return;
    if (m_parkingTicketOk)
        DeleteParkingTicket(this, session, ParkingTicketBarcode(ticket));
    // The visitor fields are cleared only after a successful registration; group, validity and
    // host stay for the next visitor.
    for (const int id : {kIdName, kIdLicensePlate, kIdNote, kIdParkingTicket})
        ItemAs<QLineEdit>(id)->clear();
}
