/*
 * Builds and runs the docked panel that registers a guest to a door group by licence plate,
 * without a card. BuildControls creates the controls and registers each one under an id, so later
 * code reaches it through Item and ItemAs. The door groups and the host firm and person lists are
 * loaded from the server the first time the panel is shown. Three vectors run parallel to combo
 * positions: m_groups lies one position behind its combo because entry 0 is a prompt, while
 * m_hostFirmIds and m_hostPersons hold a zero entry at index 0 to match the "-" entry. Edits to
 * the parking ticket and the plate update two flags, and these two flags alone enable the register
 * button. A click re-checks the group list and the host choices, then registers the guest.
 */
#include "guest/CGuestClientDlg.h"

#include "guest/GuestSessionOpening.h"
#include "guest/plates/LicensePlate.h"
#include "guest/plates/PlateRegistration.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/IMessageBox.h"
#include "platform/qt/QtColor.h"
#include "ui/buttons/CSkinnedButton.h"
#include "views/frame/CServerSqlSession.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

QPointer<CGuestClientDlg> g_guestClientDlg;

namespace {

// Passed as the slot of every server session this panel opens on g_serverConnection.
constexpr int kSlot = 3;
constexpr const char* kCaption = "KorvantaClient";
constexpr const char* kTitle = "Vendégkártya regisztráció";
// Written in the same layout as Bracketed, with ten zeros, so ChosenGroupId reads 0 from it: the
// value that means no group was chosen.
constexpr const char* kChooseGroup = "[0000000000] Kérem válasszon!";
constexpr const char* kPickerFormat = "yyyy-MM-dd HH:mm:ss";
constexpr const char* kChooseGroupMessage = "Nem választott ki csoportot!";

QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// "%010u" pads to ten digits, e.g. id 42 and "Lobby" give "[0000000042] Lobby"; ChosenGroupId
// depends on exactly ten digits right after the bracket.
std::string Bracketed(std::uint32_t id, const std::string& name) {
    char number[16];
    std::snprintf(number, sizeof number, "%010u", id);
    return "[" + std::string(number) + "] " + name;
}

void Tell(QWidget* parent, const std::string& text) {
    plat::ShowMessage(parent, text, kCaption, plat::MessageButtons::Ok, plat::MessageIcon::Error);
}

QLabel* AddLabel(QWidget* parent, const char* text, const QRect& place) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CDockedPanel::PaintAsStatic(label);
    return label;
}

void AddFrame(QWidget* parent, const char* title, const QRect& place) {
    auto* frame = new QGroupBox(QString::fromUtf8(title), parent);
    frame->setGeometry(place);
    frame->setAccessibleName(QString::fromUtf8(title));
    frame->lower();
}

} // namespace

// The size is given in dialog units and converted to pixels, like every control placed in
// BuildControls.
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
    AddFrame(this, "Csoport", plat::DluRectToPixels(6, 14, 192, 50));
    auto* group = new QComboBox(this);
    group->setGeometry(plat::DluRectToPixels(12, 26, 180, 12));
    group->setAccessibleName(QStringLiteral("Csoport"));
    RegisterItem(kIdGroup, group);
    auto* groupText = new QLineEdit(Q(kChooseGroup), this);
    groupText->setGeometry(plat::DluRectToPixels(12, 44, 180, 12));
    groupText->setReadOnly(true);
    groupText->setAccessibleName(QStringLiteral("Választott csoport"));
    RegisterItem(kIdGroupText, groupText);

    AddFrame(this, "Érvényesség", plat::DluRectToPixels(6, 68, 192, 30));
    for (const auto& [id, x, name] : {std::tuple{kIdValidFrom, 8, "Érvényesség kezdete"},
                                      std::tuple{kIdValidTo, 106, "Érvényesség vége"}}) {
        // Both pickers start at today's midnight; choosing a group sets their real range.
        auto* picker = new QDateTimeEdit(QDateTime(QDate::currentDate(), QTime(0, 0)), this);
        picker->setDisplayFormat(QString::fromLatin1(kPickerFormat));
        picker->setGeometry(plat::DluRectToPixels(x, 80, 92, 12));
        picker->setAccessibleName(QString::fromUtf8(name));
        RegisterItem(id, picker);
    }
    AddLabel(this, "_", plat::DluRectToPixels(101, 80, 4, 12));

    AddFrame(this, "Vendég adatai", plat::DluRectToPixels(6, 102, 192, 78));
    const std::tuple<int, int, const char*, const char*> edits[] = {
        {kIdName, 114, "Név:", "Vendég neve"},
        {kIdLicensePlate, 130, "Rendszám:", "Rendszám"},
        {kIdNote, 146, "Megjegyzés:", "Megjegyzés"},
        {kIdParkingTicket, 162, "Parkolójegy:", "Parkolójegy"},
    };
    for (const auto& [id, y, label, name] : edits) {
        AddLabel(this, label, plat::DluRectToPixels(10, y, 50, 12));
        auto* edit = new QLineEdit(this);
        edit->setGeometry(plat::DluRectToPixels(62, y, 132, 12));
        edit->setAccessibleName(QString::fromUtf8(name));
        RegisterItem(id, edit);
    }

    AddFrame(this, "Látogatás célja", plat::DluRectToPixels(6, 184, 192, 46));
    for (const auto& [id, y, label, name] :
         {std::tuple{kIdHostFirm, 196, "Cég:", "Meglátogatott cég"},
          std::tuple{kIdHostPerson, 212, "Személy:", "Meglátogatott személy"}}) {
        AddLabel(this, label, plat::DluRectToPixels(10, y, 50, 12));
        auto* combo = new QComboBox(this);
        combo->setGeometry(plat::DluRectToPixels(62, y, 132, 12));
        combo->setAccessibleName(QString::fromUtf8(name));
        // The "-" entry at position 0 matches the zero entries that LoadHostFirmsAndPersons puts
        // at index 0 of m_hostFirmIds and m_hostPersons.
        combo->addItem(QStringLiteral("-"));
        RegisterItem(id, combo);
    }

    AddFrame(this, "Vendégkártya kiadó", plat::DluRectToPixels(6, 290, 192, 34));
    auto* byPlate =
        new CSkinnedButton(QString::fromUtf8("Érvényesítés kártya nélkül, rendszám alapján"), this);
    byPlate->setGeometry(plat::DluRectToPixels(12, 304, 180, 14));
    byPlate->setAccessibleName(byPlate->text());
    // Stays disabled until UpdateRegisterButton sees both a usable ticket state and a non-empty
    // plate.
    byPlate->setEnabled(false);
    RegisterItem(kIdRegisterByPlate, byPlate);

    auto* plate = ItemAs<QLineEdit>(kIdLicensePlate);
    // An upper-case edit: the plate shows as the operator will read it on the car.
    connect(plate, &QLineEdit::textEdited, plate, [plate](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = plate->cursorPosition();
        plate->setText(upper);
        plate->setCursorPosition(cursor);
    });
    // textChanged also fires when code sets the text, so a plate filled in from a parking ticket
    // updates m_plateEntered as well.
    connect(plate, &QLineEdit::textChanged, this, [this] { OnChangeLicensePlate(); });
    connect(ItemAs<QLineEdit>(kIdParkingTicket), &QLineEdit::textChanged, this,
            [this] { OnChangeParkingTicket(); });
    connect(group, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeGroup(); });
    connect(byPlate, &QAbstractButton::clicked, this, [this] { OnClickedRegisterByPlate(); });
}

void CGuestClientDlg::showEvent(QShowEvent* event) {
    CDockedPanel::showEvent(event);
    // The lists are loaded on the first show only; later shows keep what was loaded, and the group
    // list is refreshed again on each register click.
    if (m_listsLoaded)
        return;
    m_listsLoaded = true;
    ReloadDoorGroups();
    LoadHostFirmsAndPersons();
}

// Returns true only when the set of group ids differs from the last loaded one. Offered groups are
// those whose time window contains the current time and whose day bit is set; MySQL's dayofweek
// counts Sunday as 1, so on a Monday it checks bit 1. If the session does not open, the loaded
// list stays empty, so a filled list counts as changed and is emptied.
bool CGuestClientDlg::ReloadDoorGroups() {
    std::vector<Group> loaded;
    CServerSqlSession session(g_serverConnection, kSlot);
    if (OpenGuestSessionOrTell(this, session)) {
        SqlSessionCloser closer(session);
        session.Read(
            "select id, name, guestValidForDays from doorgroups where guestSelectableFrom<=time(now()) and "
            "guestSelectableTo>=time(now()) and ((guestSelectableOnDays >> (dayofweek(now())-1)) & 1) "
            "order by name asc",
            [&loaded](const ResultRow& row) {
                loaded.push_back({row.Unsigned(0), row.Text(1), row.Unsigned(2)});
            });
    }
    // Only the ids count: a renamed group keeps its old name here until the list itself changes.
    const bool changed = loaded.size() != m_groups.size() ||
                         !std::equal(loaded.begin(), loaded.end(), m_groups.begin(),
                                     [](const Group& a, const Group& b) { return a.id == b.id; });
    if (!changed)
        return false;
    m_groups = std::move(loaded);
    auto* combo = ItemAs<QComboBox>(kIdGroup);
    // Keeps OnSelChangeGroup from running during the rebuild; the chosen-group text is reset by
    // hand below instead.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(QString::fromUtf8("Kérem válasszon!"));
    for (const Group& group : m_groups)
        combo->addItem(Q(group.name));
    combo->setCurrentIndex(0);
    ItemAs<QLineEdit>(kIdGroupText)->setText(Q(kChooseGroup));
    return true;
}

void CGuestClientDlg::OnSelChangeGroup() {
    // Combo entry 0 is the prompt, so it maps to -1 and shows the prompt text, which ChosenGroupId
    // reads as group 0.
    const int index = ItemAs<QComboBox>(kIdGroup)->currentIndex() - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= m_groups.size()) {
        ItemAs<QLineEdit>(kIdGroupText)->setText(Q(kChooseGroup));
        return;
    }
    const Group& group = m_groups[static_cast<std::size_t>(index)];
    auto* groupText = ItemAs<QLineEdit>(kIdGroupText);
    groupText->setText(Q(Bracketed(group.id, group.name)));
    groupText->setCursorPosition(0);
    const QDate today = QDate::currentDate();
    ItemAs<QDateTimeEdit>(kIdValidFrom)->setDateTime(QDateTime(today, QTime(0, 0)));
    // The range ends at 23:59:59 of the last valid day, counting today: 3 valid days give today
    // through today plus 2, and 0 is treated as today only.
    const QDate last = group.validDays == 0 ? today : today.addDays(static_cast<qint64>(group.validDays) - 1);
    ItemAs<QDateTimeEdit>(kIdValidTo)->setDateTime(QDateTime(last, QTime(23, 59, 59)));
}

// Reads the ten digits after "[" in the chosen-group text: "[0000000042] Lobby" gives 42, and the
// prompt text gives 0.
std::uint32_t CGuestClientDlg::ChosenGroupId() const {
    // Characters 2 to 11 of the group text.
    return plat::LeadingUint32(Text(ItemAs<QLineEdit>(kIdGroupText)).substr(1, 10));
}

void CGuestClientDlg::LoadHostFirmsAndPersons() {
    CServerSqlSession session(g_serverConnection, kSlot);
    // If the session does not open, both combos keep whatever they held before.
    if (!OpenGuestSessionOrTell(this, session))
        return;
    SqlSessionCloser closer(session);
    auto* firms = ItemAs<QComboBox>(kIdHostFirm);
    firms->clear();
    firms->addItem(QStringLiteral("-"));
    m_hostFirmIds = {0};
    // Offers only firms that have at least one user with guest rights; each id is appended in the
    // same step as its combo entry, so positions stay aligned.
    session.Read("select f.id, f.name from firms f where (select count(*) from users u where u.firm=f.id and "
                 "u.rightForGuests>0)>0 order by f.name asc",
                 [this, firms](const ResultRow& row) {
                     m_hostFirmIds.push_back(row.Unsigned(0));
                     firms->addItem(Q(row.Text(1)));
                 });
    firms->setCurrentIndex(0);
    auto* persons = ItemAs<QComboBox>(kIdHostPerson);
    persons->clear();
    persons->addItem(QStringLiteral("-"));
    m_hostPersons = {Person{}};
    session.Read(
        "select u.id, u.name, f.id, ifnull(f.name, '<n/a>') from users u left join firms f on (u.firm = "
        "f.id) where u.rightForGuests>0 order by u.name asc",
        [this, persons](const ResultRow& row) {
            m_hostPersons.push_back({row.Unsigned(0), row.Unsigned(2)});
            // A user with firm id 0 has no firm, so only the name is shown; otherwise the firm
            // name follows in brackets.
            persons->addItem(Q(row.Unsigned(2) != 0 ? row.Text(1) + " (" + row.Text(3) + ")" : row.Text(1)));
        });
    persons->setCurrentIndex(0);
}

void CGuestClientDlg::PaintParkingTicket() {
    auto* ticket = ItemAs<QLineEdit>(kIdParkingTicket);
    QPalette palette = ticket->palette();
    // A ticket that is not usable gets the warning colour; a usable one returns to the panel's own
    // base colour.
    palette.setColor(QPalette::Base, m_parkingTicketOk ? QWidget::palette().color(QPalette::Base)
                                                       : plat::ToQColor(kWarningColour));
    ticket->setPalette(palette);
}

void CGuestClientDlg::UpdateRegisterButton() {
    QWidget* button = Item(kIdRegisterByPlate);
    const bool enabled = m_parkingTicketOk && m_plateEntered;
    // The button is touched only when its state actually changes.
    if (button->isEnabled() != enabled)
        button->setEnabled(enabled);
}

void CGuestClientDlg::OnChangeParkingTicket() {
    auto* ticket = ItemAs<QLineEdit>(kIdParkingTicket);
    const int cursor = ticket->cursorPosition();
    const bool wasOk = m_parkingTicketOk;
    const std::string barcode = ParkingTicketBarcode(Text(ticket));
    std::string plate;
    // An empty barcode counts as usable, because no ticket was given; a non-empty one counts as
    // usable only when the server finds a plate for it.
    m_parkingTicketOk = barcode.empty();
    if (!barcode.empty()) {
        CServerSqlSession session(g_serverConnection, kSlot);
        if (const auto found = LookUpParkingTicketPlate(session, barcode)) {
            plate = *found;
            m_parkingTicketOk = true;
        }
    }
    if (wasOk != m_parkingTicketOk)
        PaintParkingTicket();
    UpdateRegisterButton();
    // The plate edit is always overwritten, and cleared when no plate was found; through
    // textChanged this recomputes m_plateEntered and the button state.
    ItemAs<QLineEdit>(kIdLicensePlate)->setText(Q(plate));
    ticket->setCursorPosition(cursor);
}

void CGuestClientDlg::OnChangeLicensePlate() {
    m_plateEntered = !NormalizeLicensePlate(Text(ItemAs<QLineEdit>(kIdLicensePlate))).empty();
    UpdateRegisterButton();
}

void CGuestClientDlg::OnClickedRegisterByPlate() {
    auto* plateEdit = ItemAs<QLineEdit>(kIdLicensePlate);
    auto* ticketEdit = ItemAs<QLineEdit>(kIdParkingTicket);
    PlateGuest guest;
    guest.groupId = ChosenGroupId();
    // The dates are taken as the pickers display them, in kPickerFormat.
    guest.validFrom = ItemAs<QDateTimeEdit>(kIdValidFrom)->text().toStdString();
    guest.validTo = ItemAs<QDateTimeEdit>(kIdValidTo)->text().toStdString();
    guest.name = Text(ItemAs<QLineEdit>(kIdName));
    const std::string typedPlate = Text(plateEdit);
    const std::string ticket = Text(ticketEdit);
    // The note is extended with the plate as it was typed, before it is normalized.
    guest.note = ExtendGuestNote(Text(ItemAs<QLineEdit>(kIdNote)), ticket, typedPlate);
    guest.plate = NormalizeLicensePlate(typedPlate);
    // Shows the normalized plate that will be stored; this fires textChanged and so rechecks the
    // button.
    plateEdit->setText(Q(guest.plate));

    // A changed list rebuilds the combo and resets the choice to the prompt, so the operator must
    // choose again before anything is registered.
    if (ReloadDoorGroups()) {
        Tell(this, "A választható csoportok listája megváltozott!");
        return;
    }
    // Group 0 marks a guest taken off a ticket: a visitor registered so could never enter.
    if (guest.groupId == 0) {
        Tell(this, kChooseGroupMessage);
        return;
    }
    const int person = ItemAs<QComboBox>(kIdHostPerson)->currentIndex();
    const int firm = ItemAs<QComboBox>(kIdHostFirm)->currentIndex();
    // Position 0 ("-") is a valid choice here, meaning no particular host person.
    if (person < 0 || static_cast<std::size_t>(person) >= m_hostPersons.size()) {
        Tell(this, "A keresett dolgozó nem található az adatbázisban!");
        return;
    }
    if (person == 0 && (firm < 0 || static_cast<std::size_t>(firm) >= m_hostFirmIds.size())) {
        Tell(this, "A keresett cég nem található az adatbázisban!");
        return;
    }
    guest.targetPerson = m_hostPersons[static_cast<std::size_t>(person)].id;
    // A chosen host person brings along that person's firm; only with "-" chosen does the firm
    // combo decide.
    guest.targetFirm = person != 0 ? m_hostPersons[static_cast<std::size_t>(person)].firmId
                                   : m_hostFirmIds[static_cast<std::size_t>(firm)];

    CServerSqlSession session(g_serverConnection, kSlot);
    // The plate is taken from any other user first; if that fails, nothing is registered.
    if (!ReleasePlateFromOtherUsers(this, session, guest.plate) ||
        !RegisterGuestByPlate(this, session, guest))
        return;
    if (m_parkingTicketOk)
        DeleteParkingTicket(this, session, ParkingTicketBarcode(ticket));
    // Clearing the edits fires their change handlers, which reset the ticket and plate flags and
    // disable the button again.
    for (const int id : {kIdName, kIdLicensePlate, kIdNote, kIdParkingTicket})
        ItemAs<QLineEdit>(id)->clear();
}
