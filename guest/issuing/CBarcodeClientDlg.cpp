/*
 * Builds the docked ticket issuing panel and turns its fields into issuing requests. BuildControls
 * places each control in dialog units and registers it under its id, then hands the three level
 * combos to CGroupLevelCombos, whose callback runs OnGroupChosen and ShowChosenGroup to fill the
 * price, validity, program and barcode box. ApplyEnableRules runs after each change of group,
 * issue type or issuer. The issue handlers read their request from the fields and call
 * ReloadLists, stopping when the groups changed. They then open a SQL session and pass the guest
 * panel's last guest id as a chain tail that the issuing call may move.
 */
#include "guest/issuing/CBarcodeClientDlg.h"

#include "common/DateTime.h"
#include "common/OperatorSession.h"
#include "guest/cards/CCardDesk.h"
#include "guest/cards/GuestCardIssuing.h"
#include "guest/cards/IssuerDoor.h"
#include "guest/issuing/BarcodeIssuing.h"
#include "guest/issuing/CGroupLevelCombos.h"
#include "guest/issuing/CIssuingDesk.h"
#include "guest/issuing/IGuestPanelLink.h"
#include "guest/issuing/IssuerDoorChoices.h"
#include "guest/issuing/IssuingLists.h"
#include "guest/issuing/IssuingPanelRules.h"
#include "guest/issuing/PickerDates.h"
#include "guest/ticket/GuestTicketReading.h"
#include "net/DoorGroupQueries.h"
#include "net/ServerConnections.h"
#include "platform/qt/ClockDateTime.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/IMessageBox.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/controls/CDateTimePicker.h"
#include "ui/controls/CNumberEdit.h"
#include "ui/controls/PlainLabel.h"
#include "ui/controls/SetReadOnlyFieldText.h"
#include "views/frame/CServerSqlSession.h"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

// Held as a QPointer, so it reads as null once the panel is destroyed instead of dangling.
QPointer<CBarcodeClientDlg> g_barcodeClientDlg;

namespace {

// Slot passed to every server session this panel opens; the door rule lookup uses kDoorRuleSlot
// instead.
constexpr int kListsSlot = 3;
constexpr int kDoorRuleSlot = 1;
constexpr const char* kCaption = "KorvantaClient";
constexpr const char* kTitle = "Jegykiadás";
constexpr const char* kPaidBaseMessage = "Fizetett alapdíjú csoporthoz nem adható új tétel!";

// Literals are decoded as UTF-8 so the accented captions show as written; std::string values go
// through fromStdString.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A plain notice with only an OK button and no icon, used for list read failures and refusals.
void ShowBox(QWidget* parent, const std::string& text) {
    plat::ShowMessage(parent, text, kCaption, plat::MessageButtons::Ok, plat::MessageIcon::None);
}

} // namespace

// The panel's size comes from a 204 by 362 dialog unit rectangle converted to pixels, and it uses
// the bottom right dock corner.
CBarcodeClientDlg::CBarcodeClientDlg(QWidget* owner)
    : CDockedPanel(owner, plat::DluRectToPixels(0, 0, 204, 362).size(), DockCorner::BottomRight) {
    setWindowTitle(Q(kTitle));
    setAccessibleName(Q(kTitle));
    AddCloseButton();
    if (QWidget* close = Item(kIdClose))
        close->setAccessibleName(QStringLiteral("Bezárás"));
    // An issuing panel stays while the window manager asks it to close: only its "×" hides it.
    IgnoreWindowClose();
    // BuildControls must run first: ApplyEnableRules reads the type and issuer combos, the barcode
    // and card controls and the level combos object, which exist only after it.
    BuildControls();
    ApplyEnableRules();
}

CBarcodeClientDlg::~CBarcodeClientDlg() = default;

// Registering by id is what lets Item and ItemAs reach the control later, as the enable rules and
// button connections do.
QComboBox* CBarcodeClientDlg::AddCombo(int id, const char* name, const QRect& place) {
    auto* combo = new QComboBox(this);
    combo->setGeometry(place);
    combo->setAccessibleName(Q(name));
    RegisterItem(id, combo);
    return combo;
}

QLineEdit* CBarcodeClientDlg::AddEdit(int id, const char* name, const QRect& place, bool numbers) {
    // Number fields use CNumberEdit and centre their text; the others are plain line edits.
    QLineEdit* edit = numbers ? new CNumberEdit(this) : new QLineEdit(this);
    edit->setGeometry(place);
    edit->setAccessibleName(Q(name));
    if (numbers)
        edit->setAlignment(Qt::AlignCenter);
    RegisterItem(id, edit);
    return edit;
}

CSkinnedButton* CBarcodeClientDlg::AddButton(int id, const char* caption, const char* name,
                                             const QRect& place) {
    auto* button = new CSkinnedButton(Q(caption), this);
    button->setGeometry(place);
    button->setAccessibleName(Q(name));
    RegisterItem(id, button);
    return button;
}

QGroupBox* CBarcodeClientDlg::AddBox(int id, const char* title, const QRect& place) {
    auto* box = new QGroupBox(Q(title), this);
    box->setGeometry(place);
    // Lowering puts the frame under the controls drawn inside it, whichever was created first.
    // Frames with id 0 are decoration only and are not registered.
    box->lower();
    if (id != 0)
        RegisterItem(id, box);
    return box;
}

void CBarcodeClientDlg::BuildControls() {
    AddBox(0, "Csoport", plat::DluRectToPixels(6, 16, 192, 92));
    m_groupText = AddEdit(kIdGroupText, "Választott csoport", plat::DluRectToPixels(12, 27, 180, 12), false);
    m_groupText->setReadOnly(true);
    // The prompt stays until a group is shown through the level combos.
    m_groupText->setText(Q(kChooseGroupText));
    const char* levelNames[] = {"Csoport 1. szint", "Csoport 2. szint", "Csoport 3. szint"};
    const int levelIds[] = {kIdGroupLevel1, kIdGroupLevel2, kIdGroupLevel3};
    // Three stacked combos, 15 dialog units apart: at y 42, 57 and 72.
    for (int level = 0; level < 3; ++level)
        m_levelCombos[static_cast<std::size_t>(level)] =
            AddCombo(levelIds[level], levelNames[level], plat::DluRectToPixels(12, 42 + level * 15, 180, 12));
    m_price = AddEdit(kIdPrice, "Ár", plat::DluRectToPixels(12, 89, 180, 13), false);
    m_price->setReadOnly(true);
    m_price->setAlignment(Qt::AlignCenter);

    AddBox(0, "Érvényesség", plat::DluRectToPixels(6, 110, 192, 28));
    // Both pickers start at the current local time; ShowChosenGroup and the issuer reset replace
    // them with a group's validity.
    m_validFrom = new CDateTimePicker(plat::CurrentLocalDateTime(), this);
    m_validFrom->setGeometry(plat::DluRectToPixels(10, 121, 90, 12));
    m_validFrom->setAccessibleName(QStringLiteral("Érvényesség kezdete"));
    RegisterItem(kIdValidFrom, m_validFrom);
    auto* dash = new PlainLabel(QStringLiteral("_"), this);
    dash->setGeometry(plat::DluRectToPixels(101, 121, 4, 12));
    PaintAsStatic(dash);
    m_validTo = new CDateTimePicker(plat::CurrentLocalDateTime(), this);
    m_validTo->setGeometry(plat::DluRectToPixels(104, 121, 90, 12));
    m_validTo->setAccessibleName(QStringLiteral("Érvényesség vége"));
    RegisterItem(kIdValidTo, m_validTo);
    for (CDateTimePicker* picker : {m_validFrom, m_validTo})
        UseStatementFormat(*picker);

    AddBox(0, "Program", plat::DluRectToPixels(6, 140, 192, 26));
    m_program = AddCombo(kIdProgram, "Program", plat::DluRectToPixels(12, 150, 180, 12));

    AddBox(0, "Vendég adatai", plat::DluRectToPixels(6, 168, 192, 44));
    for (const auto& [text, y] : {std::pair{"Név:", 180}, std::pair{"Megjegyzés:", 195}}) {
        auto* label = new PlainLabel(Q(text), this);
        label->setGeometry(plat::DluRectToPixels(10, y, 46, 10));
        PaintAsStatic(label);
    }
    m_name = AddEdit(kIdGuestName, "Vendég neve", plat::DluRectToPixels(58, 178, 134, 12), false);
    m_note = AddEdit(kIdGuestNote, "Megjegyzés", plat::DluRectToPixels(58, 193, 134, 12), false);

    AddBox(kIdTypeBox, "Típus", plat::DluRectToPixels(6, 214, 192, 26));
    m_type = AddCombo(kIdIssueType, "Kiadás típusa", plat::DluRectToPixels(12, 224, 180, 12));
    m_type->addItems({Q("Jegy / Karszalag"), Q("Kártya / Biléta / Karkötő")});
    // Filled and set before the connect further down, so these index changes do not yet run
    // ApplyEnableRules, which needs the level combos object.
    m_type->setCurrentIndex(kIssueTypeTicket);

    // The chosen group's layout later changes this box's title, the second field's visibility and
    // the button text.
    m_barcodeBox = AddBox(kIdBarcodeBox, "Vonalkód", plat::DluRectToPixels(6, 242, 192, 44));
    m_first = AddEdit(kIdFirstNumber, "Kezdő vonalkód vagy mennyiség", plat::DluRectToPixels(12, 253, 86, 12),
                      true);
    m_second = AddEdit(kIdSecondNumber, "Kiadandó mennyiség", plat::DluRectToPixels(106, 253, 86, 12), true);
    m_issue = AddButton(kIdIssueBarcodes, "Érvényesítés", "Kiadás", plat::DluRectToPixels(12, 268, 180, 14));

    AddBox(0, "Vendégkártya kiadó", plat::DluRectToPixels(6, 288, 192, 68));
    m_issuer = AddCombo(kIdIssuer, "Kártyakiadó", plat::DluRectToPixels(12, 298, 180, 12));
    m_card = AddEdit(kIdCardNumber, "Kártyaszám", plat::DluRectToPixels(12, 313, 86, 12), true);
    AddButton(kIdIssueCard, "Érvényesítés", "Kártya kiadása", plat::DluRectToPixels(106, 312, 86, 14));
    AddButton(kIdTakeBackCard, "Visszavétel", "Kártya visszavétele", plat::DluRectToPixels(12, 329, 86, 14));
    AddButton(kIdResetIssuer, "Alaphelyzetbe állítás", "Kártyakiadó alaphelyzetbe állítása",
              plat::DluRectToPixels(106, 329, 86, 14));

    // Created after all three level combos exist, since its constructor connects to each of them;
    // its callback is the only way a level change reaches this panel.
    m_levels =
        std::make_unique<CGroupLevelCombos>(m_levelCombos, [this](int chosen) { OnGroupChosen(chosen); });
    // The issue type and issuer indexes both feed IssuingControlsFor, so changing either reruns
    // the rules.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { ApplyEnableRules(); });
    connect(m_issuer, &QComboBox::currentIndexChanged, this, [this] { ApplyEnableRules(); });
    connect(m_issue, &QAbstractButton::clicked, this, [this] { OnClickedIssueBarcodes(); });
    connect(ItemAs<QAbstractButton>(kIdIssueCard), &QAbstractButton::clicked, this,
            [this] { OnClickedIssueCard(); });
    connect(ItemAs<QAbstractButton>(kIdTakeBackCard), &QAbstractButton::clicked, this,
            [this] { OnClickedTakeBackCard(); });
    connect(ItemAs<QAbstractButton>(kIdResetIssuer), &QAbstractButton::clicked, this,
            [this] { OnClickedResetIssuer(); });
}

const CGuestDoorGroup* CBarcodeClientDlg::SelectedGroup() const {
    const int chosen = m_levels->Chosen();
    // Chosen is -1 with no selection, and after Rebuild it still holds the old index until Cascade
    // runs; the range check keeps both cases from indexing the list.
    if (chosen < 0 || chosen >= static_cast<int>(m_levels->Groups().size()))
        return nullptr;
    return &m_levels->Groups()[static_cast<std::size_t>(chosen)];
}

std::uint32_t CBarcodeClientDlg::SelectedIssuerDoor() const {
    return BracketedId(m_issuer->currentText().toStdString());
}

bool CBarcodeClientDlg::ReloadLists(bool force) {
    CServerSqlSession session(g_serverConnection, kListsSlot);
    IssuingListsSource source;
    source.everyNtakState = g_guestDontPopupPayInWindow;
    // Door filtering is added only when the operator has a door group; with id 0 the predicate is
    // left unset.
    if (g_operatorDoorGroupId != 0)
        source.mayUseDoor = [](std::uint32_t door) {
            return HasDoorGroupRule(kDoorRuleSlot, g_operatorDoorGroupId, door);
        };
    IssuingLists lists = ReadIssuingLists(session, source);
    // Each read failure gets its own box, yet the reload goes on with whatever was read.
    for (const std::string& failure : lists.failures)
        ShowBox(this, failure);
    m_programChoices = std::move(lists.programChoices);
    // Title rows and issuer choices are optional: when a read leaves them empty, the panel keeps
    // the ones it had.
    if (lists.titleRows)
        m_titleRows = *lists.titleRows;
    if (lists.issuerChoices) {
        RefillIssuerDoorChoices(*m_issuer, *lists.issuerChoices);
    }
    // Compares whole group records, so a changed price or name counts as a change too, not just a
    // new or removed id.
    const bool changed = lists.groups != m_levels->Groups();
    // After a rebuild the prompt and an empty price are shown, but the Cascade below chooses the
    // group under the first entries and shows it, so the prompt stays only when no group is
    // listed.
    if (changed || force) {
        m_levels->Rebuild(lists.groups);
        SetReadOnlyFieldText(*m_groupText, Q(kChooseGroupText));
        m_price->clear();
    }
    // Programs restart from the first entry whenever the groups were rebuilt; otherwise the chosen
    // program is kept by id.
    RefillPrograms(changed || force);
    // Always cascades, so the chosen group is recomputed and shown again even when nothing
    // changed, which resets its validity and default program in the fields.
    m_levels->Cascade();
    // Returns the change alone: a forced reload with unchanged groups still returns false.
    return changed;
}

void CBarcodeClientDlg::RefillPrograms(bool fromFirst) {
    // The combo always lists the choices just read, so that a position in one is the same program in
    // the other; a program added or renamed on the server moves the others, so the choice is kept by id.
    const std::uint32_t chosen = BracketedId(m_program->currentText().toStdString());
    const QSignalBlocker blocker(m_program);
    m_program->clear();
    int keep = 0;
    for (std::size_t index = 0; index < m_programChoices.size(); ++index) {
        m_program->addItem(Q(m_programChoices[index]));
        if (!fromFirst && chosen != 0 && keep == 0 && BracketedId(m_programChoices[index]) == chosen)
            keep = static_cast<int>(index);
    }
    m_program->setCurrentIndex(m_program->count() > 0 ? keep : -1);
}

// The index is ignored because SelectedGroup rereads it with its range check; with no group chosen
// the fields keep what they showed.
void CBarcodeClientDlg::OnGroupChosen(int /*chosen*/) {
    if (const CGuestDoorGroup* group = SelectedGroup())
        ShowChosenGroup(*group);
}

void CBarcodeClientDlg::ShowChosenGroup(const CGuestDoorGroup& group) {
    SetReadOnlyFieldText(*m_groupText, Q(BracketedIdText(group.id, group.name)));
    m_price->setText(Q(GroupPriceText(group)));
    // The validity is worked out from today's local date and the group's settings, replacing
    // whatever the pickers held.
    ShowValidity(*m_validFrom, *m_validTo, GroupValidity(group, LocalToday()));
    // The group's default program is selected only when it is among the listed choices; otherwise
    // the current program stays. Signals are blocked while it changes.
    const auto program =
        std::find_if(m_programChoices.begin(), m_programChoices.end(),
                     [&](const std::string& choice) { return BracketedId(choice) == group.defaultProgram; });
    if (program != m_programChoices.end()) {
        const QSignalBlocker blocker(m_program);
        m_program->setCurrentIndex(static_cast<int>(program - m_programChoices.begin()));
    }
    // The group decides the barcode box caption, whether the second number is shown, and the
    // button text; the ticket printing flag is kept for the next issue request.
    const BarcodeBoxLayout box = BarcodeBoxFor(group);
    m_ticketPrintingMode = IssuingModeOf(group) == IssuingMode::TicketPrinting;
    m_barcodeBox->setTitle(Q(box.caption));
    m_second->setVisible(box.secondNumber);
    m_issue->setText(Q(box.buttonText));
    // Rules run last because they depend on the group just shown.
    ApplyEnableRules();
}

void CBarcodeClientDlg::ApplyEnableRules() {
    // The first number, second number and issue button share one flag; the card issue button
    // follows the issuer combo, and take-back follows the manual card field.
    const IssuingControlsEnabled enabled =
        IssuingControlsFor(SelectedGroup(), m_type->currentIndex(), m_issuer->currentIndex());
    m_type->setEnabled(enabled.issueType);
    for (QWidget* control :
         {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_second), static_cast<QWidget*>(m_issue)})
        control->setEnabled(enabled.barcodes);
    m_issuer->setEnabled(enabled.issuer);
    Item(kIdIssueCard)->setEnabled(enabled.issuer);
    m_card->setEnabled(enabled.manualCard);
    Item(kIdTakeBackCard)->setEnabled(enabled.manualCard);
}

bool CBarcodeClientDlg::RefuseWhenBasePaid() {
    // Any one fee row with its base paid refuses; with no fee rows nothing is refused.
    if (std::none_of(g_guestFeeRows.begin(), g_guestFeeRows.end(),
                     [](const CGuestFeeRow& row) { return row.basePaid; }))
        return false;
    ShowBox(this, kPaidBaseMessage);
    return true;
}

void CBarcodeClientDlg::OnClickedIssueBarcodes() {
    if (RefuseWhenBasePaid())
        return;
    // Every field is read before the reload, because the reload's cascade shows the group again
    // and can reset the validity and program the operator set.
    m_first->setFocus();
    BarcodeIssueRequest request;
    request.firstText = m_first->text().toStdString();
    request.secondText = m_second->text().toStdString();
    // A hidden second field switches the request to quantity mode.
    request.quantityMode = m_second->isHidden();
    request.validFrom = PickerText(*m_validFrom);
    request.validTo = PickerText(*m_validTo);
    request.guestName = m_name->text().toStdString();
    request.guestNote = m_note->text().toStdString();
    request.programId = BracketedId(m_program->currentText().toStdString());
    if (ReloadLists(false)) {
        ShowBox(this, kGroupListChangedMessage);
        return;
    }
    // Read after the reload: the lists just read are the ones the operator chose from.
    const CGuestDoorGroup* group = SelectedGroup();
    // May be nullptr when no group is listed; it is passed on as it is.
    request.group = group;
    request.ticketPrintingMode = m_ticketPrintingMode;
    request.titleRows = m_titleRows;
    request.currency = g_depositCurrency;
    // The modifier keys are queried at the moment of the click: Ctrl and Shift held together set
    // the framed flag.
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    request.framed = keys.testFlag(Qt::ControlModifier) && keys.testFlag(Qt::ShiftModifier);
    IGuestPanelLink* const panel = GuestPanel();
    CIssuingDesk programDesk(this, panel);
    // A desk set through SetIssuingDesk replaces the program's own; the local CIssuingDesk lives
    // only for this click.
    IIssuingDesk& desk = m_desk != nullptr ? *m_desk : programDesk;
    // The chain starts at the guest panel's last guest id, or 0 with no panel open, and
    // IssueBarcodes may move it as it adds items.
    std::uint32_t chainTail = panel != nullptr ? panel->LastGuestId() : 0;
    CServerSqlSession session(g_serverConnection, kListsSlot);
    const BarcodeIssueOutcome outcome = IssueBarcodes(request, session, desk, chainTail);
    // A ticket shown during the run is the one the panel offers now: the next items join it.
    if (panel != nullptr && !outcome.ticketShown)
        panel->SetLastGuestId(chainTail);
    // Otherwise the number fields keep what the operator typed.
    if (outcome.clearEdits) {
        m_first->clear();
        m_second->clear();
    }
}

void CBarcodeClientDlg::OnClickedIssueCard() {
    if (RefuseWhenBasePaid())
        return;
    // Read before the reload, which shows the chosen group's own validity again.
    GuestCardRequest request;
    // The group id comes from the group text, which holds either the prompt or the chosen group's
    // bracketed id and name.
    request.groupId = BracketedId(m_groupText->text().toStdString());
    request.issuerDoor = SelectedIssuerDoor();
    request.validFrom = PickerText(*m_validFrom);
    request.validTo = PickerText(*m_validTo);
    request.name = m_name->text().toStdString();
    request.note = m_note->text().toStdString();
    request.programId = BracketedId(m_program->currentText().toStdString());
    request.cardText = m_card->text().toStdString();
    // A changed group list stops the issue before anything reaches the card desk.
    if (ReloadLists(false)) {
        ShowBox(this, kGroupListChangedMessage);
        return;
    }
    CCardDesk desk(this);
    IGuestPanelLink* const panel = GuestPanel();
    std::uint32_t chainTail = panel != nullptr ? panel->LastGuestId() : 0;
    CServerSqlSession session(g_serverConnection, kListsSlot);
    // Unlike barcode issuing, the chain tail is always written back to the panel, whether or not
    // the card was issued.
    const bool issued = IssueGuestCard(request, g_guestFeeRows, session, desk, chainTail);
    if (panel != nullptr)
        panel->SetLastGuestId(chainTail);
    // Only a successful issue clears the card number.
    if (issued)
        m_card->clear();
}

// Taking back uses only the typed card number: no base-paid check and no list reload come first.
void CBarcodeClientDlg::OnClickedTakeBackCard() {
    CCardDesk desk(this);
    CServerSqlSession session(g_serverConnection, kListsSlot);
    if (TakeBackGuestCard(m_card->text().toStdString(), g_guestFeeRows, session, desk))
        m_card->clear();
}

void CBarcodeClientDlg::OnClickedResetIssuer() {
    // Read before the forced reload, which refills the issuer combo.
    const std::uint32_t door = SelectedIssuerDoor();
    // Forced: the level combos and programs start again from their first entries even when the
    // lists did not change.
    ReloadLists(true);
    // Today's whole day, as for a group valid for one day.
    ShowValidity(*m_validFrom, *m_validTo, GroupValidity(CGuestDoorGroup{}, LocalToday()));
    m_name->clear();
    // The name field is made visible again as well as cleared.
    m_name->show();
    for (QLineEdit* edit : {m_note, m_first, m_second})
        edit->clear();
    // With no issuer door chosen only the fields are reset, and ResetIssuerDoor is not called.
    if (door == 0)
        return;
    CCardDesk desk(this);
    CServerSqlSession session(g_serverConnection, kListsSlot);
    ResetIssuerDoor(session, desk, door);
}
