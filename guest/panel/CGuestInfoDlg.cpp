/*
 * The docked panel for one guest ticket. It builds its controls at fixed dialog-unit places, fills
 * the list from the shared fee rows, and runs payments and actions on the selected guests.
 * ShowTicket stores the ticket id in g_guestTicketId, sets g_guestInfoRefreshPending and calls
 * Refresh. Refresh reads the ticket and shows its origin, then builds a GuestPanelView from
 * g_guestFeeRows and the two voucher edits, and ShowView writes that view into the list, totals
 * and buttons. Every button action runs through RunBusy. RunBusy sets m_busy, which blocks refresh
 * ticks and other actions, and it ends with RequestRefresh so that the next timer tick rereads the
 * ticket.
 */
#include "guest/panel/CGuestInfoDlg.h"

#include "common/CLanguageTable.h"
#include "common/IRowSource.h"
#include "common/OperatorSession.h"
#include "common/RightFlags.h"
#include "common/TextFormat.h"
#include "common/TimeUnitSetting.h"
#include "guest/GuestSessionOpening.h"
#include "guest/panel/GuestInfoRefresh.h"
#include "guest/panel/GuestTicketActions.h"
#include "guest/payments/CPaymentDesk.h"
#include "guest/payments/GuestPaymentStatements.h"
#include "guest/payments/GuestPayments.h"
#include "guest/supervisor/CGetRightsDlg.h"
#include "guest/supervisor/SupervisorCheck.h"
#include "guest/ticket/GuestTicketLookup.h"
#include "guest/ticket/GuestTicketReading.h"
#include "guest/ticket/GuestTicketRoot.h"
#include "net/CServerRowSource.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/IDialogRunner.h"
#include "platform/qt/IMessageBox.h"
#include "platform/qt/QtColor.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/controls/PlainLabel.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/ListColumnIds.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

// A QPointer turns null when the panel is destroyed, so RefreshGuestInfoWindow's null check skips
// a deleted panel.
QPointer<CGuestInfoDlg> g_guestInfoDlg;

namespace {

// Ticket reads, payments and guest actions use slot 0. The origin lists and the district card's
// query and discount use slot 3.
constexpr int kPanelSlot = 0;
constexpr int kListsSlot = 3;
// The list's pixel rectangle is shrunk by this many pixels on the right and at the bottom.
constexpr int kScrollBarRoom = 12;
constexpr const char* kCaption = "KorvantaClient";
constexpr const char* kTitle = "Vendég csoportos befizetés";
constexpr const char* kCountryPlaceholder = "<Kérem, válasszon!>";
constexpr const char* kUnpaidCloseQuestion = "Alapdíj nincs rendezve!\n\nBiztosan bezárja az ablakot?";

// One list column: its header, starting pixel width and alignment. A width of 0 starts the column
// hidden, which is how the GuestID column starts.
struct ColumnSpec {
    const char* header;
    int width;
    ColumnAlign align;
};

// The entry's index is both the column position and the column id given to InsertColumnWithId, so
// the order here must match the kGuestColumn constants that the view uses.
constexpr ColumnSpec kColumns[kGuestPanelColumns] = {
    {"GuestID", 0, ColumnAlign::Left},
    {"[ID] Vendég", 175, ColumnAlign::Left},
    {"Csoport", 155, ColumnAlign::Left},
    {"Egységár", 60, ColumnAlign::Right},
    {"Alap", 80, ColumnAlign::Right},
    {"Alap kedv.", 70, ColumnAlign::Right},
    {"Alapdíj", 50, ColumnAlign::Right},
    {"Fizetve", 50, ColumnAlign::Center},
    {"Érkezés", 120, ColumnAlign::Center},
    {"Távozás", 120, ColumnAlign::Center},
    {"Eltelt idő", 100, ColumnAlign::Right},
    {"Elért kedv.", 70, ColumnAlign::Right},
    {"Alapon felüli díj", 100, ColumnAlign::Right},
    {"Fizetve", 50, ColumnAlign::Center},
    {"Érvényesség", 120, ColumnAlign::Center},
    {"Program", 155, ColumnAlign::Left},
    {"Típus", 50, ColumnAlign::Left},
};

// The literals hold accented Hungarian letters, so they are decoded as UTF-8.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// A numbers-only edit; a reader on a Hungarian keyboard types 'ö' (the key where '0' is) for 0.
void MakeNumbersOnly(QLineEdit* edit) {
    // The validator accepts only digits and 'ö'/'Ö'. It is parented to the edit, so it is deleted
    // with the edit.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9\u00f6\u00d6]*")), edit));
    // textEdited fires only on the user's typing, not on setText, so the setText below does not
    // call this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (!text.contains(QChar(0xF6)) && !text.contains(QChar(0xD6)))
            return;
        QString digits = text;
        digits.replace(QChar(0xF6), QLatin1Char('0')).replace(QChar(0xD6), QLatin1Char('0'));
        // setText moves the cursor to the end. Each replacement keeps the text's length, so the
        // old cursor position still points at the same place. For example, typing 'ö' after "12"
        // gives "120" with the cursor staying after the third character.
        const int cursor = edit->cursorPosition();
        edit->setText(digits);
        edit->setCursorPosition(cursor);
    });
}

// A non-editable label at a pixel rectangle, vertically centred and painted like the panel's
// statics. It is returned so that callers can register it under an id.
QLabel* AddStatic(QWidget* parent, const char* text, const QRect& place,
                  Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new PlainLabel(Q(text), parent);
    label->setGeometry(place);
    label->setAlignment(align | Qt::AlignVCenter);
    CDockedPanel::PaintAsStatic(label);
    return label;
}

// A message with only an OK button and the panel's caption.
void ShowBox(QWidget* parent, const std::string& text, plat::MessageIcon icon) {
    plat::ShowMessage(parent, text, kCaption, plat::MessageButtons::Ok, icon);
}

// The id and link of the first row a read gave.
std::optional<std::pair<std::uint32_t, std::uint32_t>> FirstGuestLink(IRowSource& rows,
                                                                      const std::string& statement) {
    std::vector<std::vector<std::string>> found;
    // nullopt when the select fails, finds no row, or its first row has fewer than two columns.
    // Only the first row is used.
    if (!rows.Select(statement, found) || found.empty() || found[0].size() < 2)
        return std::nullopt;
    return std::make_pair(plat::LeadingUint32(found[0][0]), plat::LeadingUint32(found[0][1]));
}

} // namespace

// The size is 822×296 dialog units converted to pixels, docked in the bottom-left corner.
// BuildControls must run before PrepareList because it creates m_list. ClearDistrictCard then
// disables the card's holder list and discount button. OnClickedForeign shows the postal code
// edit, because the checkbox starts unchecked.
CGuestInfoDlg::CGuestInfoDlg(QWidget* owner)
    : CDockedPanel(owner, plat::DluRectToPixels(0, 0, 822, 296).size(), DockCorner::BottomLeft) {
    setWindowTitle(Q(kTitle));
    setAccessibleName(Q(kTitle));
    AddCloseButton();
    if (QWidget* close = Item(kIdClose))
        close->setAccessibleName(QStringLiteral("Bezárás"));
    BuildControls();
    PrepareList();
    ClearDistrictCard();
    OnClickedForeign();
}

CGuestInfoDlg::~CGuestInfoDlg() = default;

// Registering under the id lets Item(id) find the button later. BuildControls connects the clicks
// that way.
CSkinnedButton* CGuestInfoDlg::AddButton(int id, const QString& caption, const QRect& place) {
    auto* button = new CSkinnedButton(caption, this);
    button->setGeometry(place);
    button->setAccessibleName(caption);
    RegisterItem(id, button);
    return button;
}

// A centred, digits-only edit, used for the card number and the two voucher edits.
QLineEdit* CGuestInfoDlg::AddNumberEdit(int id, const QString& name, const QRect& place) {
    auto* edit = new QLineEdit(this);
    edit->setGeometry(place);
    edit->setAlignment(Qt::AlignCenter);
    MakeNumbersOnly(edit);
    edit->setAccessibleName(name);
    RegisterItem(id, edit);
    return edit;
}

void CGuestInfoDlg::BuildControls() {
    m_list = new CMyListCtrl(this);
    // The rectangle is 808×200 dialog units, less the scroll bar room in pixels.
    m_list->setGeometry(
        plat::DluRectToPixels(7, 30, 808, 200).adjusted(0, 0, -kScrollBarRoom, -kScrollBarRoom));
    m_list->setAccessibleName(QStringLiteral("Vendégek"));
    RegisterItem(kIdList, m_list);

    AddButton(kIdRemoveSelected, Q("Kijelöltek törlése"), plat::DluRectToPixels(7, 234, 60, 14));
    AddButton(kIdCloseSelected, Q("Kijelöltek zárása"), plat::DluRectToPixels(76, 234, 60, 14));
    AddStatic(this, "Bervar kártya:", plat::DluRectToPixels(183, 236, 48, 10), Qt::AlignRight);
    AddNumberEdit(kIdCardNumber, Q("Bervar kártya száma"), plat::DluRectToPixels(233, 234, 48, 14));
    AddButton(kIdCardQuery, Q("Lekérdezés"), plat::DluRectToPixels(283, 234, 60, 14));
    AddNumberEdit(kIdBaseVoucher, Q("Beváltott utalvány (alapdíj)"), plat::DluRectToPixels(453, 234, 40, 14));
    AddNumberEdit(kIdOverBaseVoucher, Q("Beváltott utalvány (alapon felüli díj)"),
                  plat::DluRectToPixels(690, 234, 40, 14));
    AddStatic(this, "Fizetendő alapdíj összesen,", plat::DluRectToPixels(363, 230, 88, 9));
    AddStatic(this, "utalvány kedvezménnyel csökkentve:", plat::DluRectToPixels(363, 239, 88, 9));
    AddStatic(this, "Alapon felüli díj,", plat::DluRectToPixels(634, 230, 54, 9));
    AddStatic(this, "utalvány kedvezménnyel:", plat::DluRectToPixels(634, 239, 54, 9));
    // kIdTotalDue shows the base total and kIdTotalPaid shows the over-base total; ShowView writes
    // both.
    QLabel* baseTotal = AddStatic(this, "0", plat::DluRectToPixels(363, 248, 249, 19));
    baseTotal->setAccessibleName(QStringLiteral("Fizetendő alapdíj"));
    RegisterItem(kIdTotalDue, baseTotal);
    QLabel* overTotal = AddStatic(this, "0", plat::DluRectToPixels(634, 248, 181, 19), Qt::AlignRight);
    overTotal->setAccessibleName(QStringLiteral("Fizetendő alapon felüli díj"));
    RegisterItem(kIdTotalPaid, overTotal);
    QLabel* cardCount = AddStatic(this, "0", plat::DluRectToPixels(188, 253, 20, 12));
    cardCount->setAccessibleName(QStringLiteral("Kártyabirtokosok száma"));
    RegisterItem(kIdCardCount, cardCount);
    auto* holders = new QComboBox(this);
    holders->setGeometry(plat::DluRectToPixels(213, 253, 130, 12));
    holders->setAccessibleName(QStringLiteral("Kártyabirtokos"));
    RegisterItem(kIdCardHolders, holders);

    auto* discounts = new QComboBox(this);
    discounts->setGeometry(plat::DluRectToPixels(7, 275, 38, 14));
    discounts->setAccessibleName(QStringLiteral("További kedvezmény"));
    RegisterItem(kIdExtraDiscount, discounts);
    AddButton(kIdExtraDiscountButton, Q("...további kedvezmény a kijelöltekre"),
              plat::DluRectToPixels(45, 275, 125, 14));
    AddButton(kIdCardDiscount, Q("Bervar kártya kedvezmény érvényesítése"),
              plat::DluRectToPixels(187, 275, 149, 14));
    AddButton(kIdPayBase, Q("Alapdíj befizetése"), plat::DluRectToPixels(363, 275, 99, 14));
    m_foreign = new QCheckBox(Q("Külföldi"), this);
    m_foreign->setGeometry(plat::DluRectToPixels(471, 277, 40, 10));
    m_foreign->setAccessibleName(Q("Külföldi"));
    RegisterItem(kIdForeign, m_foreign);
    m_originLabel = AddStatic(this, "Irányítószám:", plat::DluRectToPixels(511, 277, 44, 10), Qt::AlignRight);
    RegisterItem(kIdOriginLabel, m_originLabel);
    m_postalCode = new QLineEdit(this);
    m_postalCode->setGeometry(plat::DluRectToPixels(557, 275, 60, 14));
    m_postalCode->setAlignment(Qt::AlignCenter);
    // The postal code edit and the country combo share the same place. OnClickedForeign shows only
    // one of them at a time.
    m_postalCode->setMaxLength(4);
    MakeNumbersOnly(m_postalCode);
    m_postalCode->setAccessibleName(Q("Irányítószám"));
    RegisterItem(kIdPostalCode, m_postalCode);
    m_country = new QComboBox(this);
    m_country->setGeometry(plat::DluRectToPixels(557, 275, 100, 14));
    m_country->setAccessibleName(Q("Ország"));
    m_country->addItem(Q(kCountryPlaceholder));
    // m_countryCodes runs parallel to the combo's entries. Entry 0 is the placeholder with an
    // empty code, so choosing nothing gives Origin an empty location.
    m_countryCodes = {std::string()};
    RegisterItem(kIdCountry, m_country);
    AddButton(kIdPayOverBase, Q("Alapon felüli díj befizetése"), plat::DluRectToPixels(716, 275, 99, 14));

    connect(qobject_cast<CSkinnedButton*>(Item(kIdCardQuery)), &QAbstractButton::clicked, this,
            [this] { QueryDistrictCard(); });
    connect(qobject_cast<CSkinnedButton*>(Item(kIdCardDiscount)), &QAbstractButton::clicked, this,
            [this] { ApplyDistrictCardDiscount(); });
    connect(qobject_cast<CSkinnedButton*>(Item(kIdPayBase)), &QAbstractButton::clicked, this,
            [this] { PayBaseFee(); });
    connect(qobject_cast<CSkinnedButton*>(Item(kIdPayOverBase)), &QAbstractButton::clicked, this,
            [this] { PayOverBaseFee(); });
    connect(qobject_cast<CSkinnedButton*>(Item(kIdCloseSelected)), &QAbstractButton::clicked, this,
            [this] { CloseSelectedGuests(); });
    connect(qobject_cast<CSkinnedButton*>(Item(kIdRemoveSelected)), &QAbstractButton::clicked, this,
            [this] { RemoveSelectedGuests(); });
    connect(qobject_cast<CSkinnedButton*>(Item(kIdExtraDiscountButton)), &QAbstractButton::clicked, this,
            [this] { GrantExtraDiscount(); });
    connect(m_foreign, &QCheckBox::toggled, this, [this] { OnClickedForeign(); });
    connect(m_postalCode, &QLineEdit::textChanged, this, [this] { OnChangePostalCode(); });
    // Changing a voucher does not recompute at once. It only asks for a reread, so the new totals
    // appear at the next tick.
    for (const int id : {kIdBaseVoucher, kIdOverBaseVoucher})
        connect(ItemAs<QLineEdit>(id), &QLineEdit::textChanged, this, [this] { RequestRefresh(); });
    // m_postalCodes is still empty here, so the empty edit is coloured as an unknown code until
    // LoadOriginLists fills the list.
    OnChangePostalCode();
}

// Sorting stays off because SelectedGuests maps a list row's index straight to the same index in
// g_guestFeeRows.
void CGuestInfoDlg::PrepareList() {
    m_list->Reset(ListPopupSettings::ForPanel("Vendégek"));
    m_list->EnableSorting(false);
    for (int column = 0; column < kGuestPanelColumns; ++column) {
        const ColumnSpec& spec = kColumns[column];
        m_list->InsertColumnWithId(column, {spec.header, spec.align, spec.width}, spec.width, column);
    }
    // Every column but the guest id may be shown, hidden and moved.
    m_list->SetConfigurableColumns(0x1FFFEU);
}

// Resets the last card answer and empties the number, count and holders. The holder combo and the
// discount button stay disabled until a query finds at least one holder.
void CGuestInfoDlg::ClearDistrictCard() {
    m_cardQuery = {};
    if (auto* number = ItemAs<QLineEdit>(kIdCardNumber))
        number->clear();
    if (auto* count = ItemAs<QLabel>(kIdCardCount))
        count->setText(QStringLiteral("0"));
    if (auto* holders = ItemAs<QComboBox>(kIdCardHolders)) {
        holders->clear();
        holders->setEnabled(false);
    }
    if (QWidget* discount = Item(kIdCardDiscount))
        discount->setEnabled(false);
}

// If the session cannot be opened, both lists keep their earlier contents. The closer closes the
// session on every return below.
void CGuestInfoDlg::LoadOriginLists() {
    CServerSqlSession session(g_serverConnection, kListsSlot);
    if (!OpenGuestSessionOrTell(this, session))
        return;
    SqlSessionCloser closer(session);
    m_countryCodes = {std::string()};
    m_country->clear();
    m_country->addItem(Q(kCountryPlaceholder));
    // Each country's Hungarian name is read for the combo, sorted by that name. Hungary itself is
    // left out, since domestic groups give a postal code instead.
    session.Read(
        "select cc.countryCode, ed.text from countrycodes cc left join korvantadiary ed on "
        "(ed.groupId=8 and ed.lang='HU-hu' and ed.identifier=cc.id) where cc.countryCode!='HU' order by "
        "ed.text",
        [this](const ResultRow& row) {
            // The code and the name are pushed together, so the combo index i matches
            // m_countryCodes[i].
            m_countryCodes.push_back(row.Text(0));
            m_country->addItem(QString::fromStdString(row.Text(1)));
        });
    // A reload always falls back to the placeholder, so an earlier choice is not kept.
    m_country->setCurrentIndex(0);
    m_postalCodes.clear();
    session.Read("select zipCode from zipcodes order by zipCode",
                 [this](const ResultRow& row) { m_postalCodes.push_back(row.Signed(0)); });
    // Recolours the postal code already typed against the new list.
    OnChangePostalCode();
}

// Swaps the label and which input shows. The hidden input keeps its value, and Origin reads only
// the one that matches the checkbox.
void CGuestInfoDlg::OnClickedForeign() {
    const bool foreign = m_foreign->isChecked();
    m_originLabel->setText(foreign ? Q("Ország:") : Q("Irányítószám:"));
    m_postalCode->setVisible(!foreign);
    m_country->setVisible(foreign);
}

void CGuestInfoDlg::OnChangePostalCode() {
    m_postalCodeValue = plat::LeadingInt32(m_postalCode->text().toStdString());
    // For example, with 1051 in the list, typing "1051" makes the code known and the background
    // takes kKnownPostalCodeColour. A code that is not in the list gets kUnknownPostalCodeColour.
    m_postalCodeKnown =
        std::find(m_postalCodes.begin(), m_postalCodes.end(), m_postalCodeValue) != m_postalCodes.end();
    QPalette palette = m_postalCode->palette();
    palette.setColor(QPalette::Base,
                     plat::ToQColor(m_postalCodeKnown ? kKnownPostalCodeColour : kUnknownPostalCodeColour));
    m_postalCode->setPalette(palette);
}

GuestGroupOrigin CGuestInfoDlg::Origin() const {
    GuestGroupOrigin origin;
    origin.foreign = m_foreign->isChecked();
    // currentIndex is -1 for an empty combo. The -1 is clamped to 0, the placeholder, and an index
    // past the codes also gives an empty location.
    const auto index = static_cast<std::size_t>(std::max(0, m_country->currentIndex()));
    origin.location = origin.foreign ? (index < m_countryCodes.size() ? m_countryCodes[index] : std::string())
                                     : m_postalCode->text().toStdString();
    origin.postalCodeValue = m_postalCodeValue;
    origin.postalCodeKnown = m_postalCodeKnown;
    return origin;
}

std::int32_t CGuestInfoDlg::VoucherValue(int id) const {
    const auto* edit = ItemAs<QLineEdit>(id);
    // A missing edit counts as 0, and the parsed value is clamped so it is never below 0.
    return edit == nullptr ? 0 : std::max(0, plat::LeadingInt32(edit->text().toStdString()));
}

void CGuestInfoDlg::OnRefreshTick() {
    // A reread needs three things: the counter says one is due, a ticket has been requested, and
    // no action is running.
    if (!m_refreshCounter.Tick() || !g_guestInfoRefreshPending || m_busy)
        return;
    Refresh();
}

void CGuestInfoDlg::Refresh() {
    // Zeroed first, so the newest guest stays 0 until ShowView sets it from this ticket's view.
    m_lastGuestId = 0;
    // The row source closes its slot after each select.
    CServerRowSource rows(g_serverConnection, kPanelSlot, CServerRowSource::SlotAfterSelect::kClosed);
    ReadGuestTicket(rows, g_guestTicketId);
    std::vector<std::vector<std::string>> origin;
    // The origin is shown only when the first row has a non-empty location. A non-zero second
    // column marks a foreign group. Otherwise the origin inputs keep what they held.
    if (rows.Select(TicketOriginStatement(g_guestTicketId), origin) && !origin.empty() &&
        origin[0].size() >= 2 && !origin[0][0].empty())
        ShowOrigin(origin[0][0], plat::LeadingUint32(origin[0][1]) != 0);
    ShowView(BuildGuestPanelView(g_guestFeeRows, VoucherValue(kIdBaseVoucher),
                                 VoucherValue(kIdOverBaseVoucher), g_timeUnitInMins));
    // Shows the panel only if it is hidden.
    ShowKeepingFocus();
}

void CGuestInfoDlg::ShowOrigin(const std::string& location, bool foreign) {
    // setChecked fires toggled only when the state changes, so OnClickedForeign is also called
    // directly for an unchanged state.
    m_foreign->setChecked(foreign);
    OnClickedForeign();
    if (foreign) {
        // A code that is not in the loaded list selects the placeholder.
        const auto found = std::find(m_countryCodes.begin(), m_countryCodes.end(), location);
        m_country->setCurrentIndex(
            found == m_countryCodes.end() ? 0 : static_cast<int>(found - m_countryCodes.begin()));
    } else {
        // textChanged does not fire for the same text, so the check and colour are refreshed
        // explicitly.
        m_postalCode->setText(QString::fromStdString(location));
        OnChangePostalCode();
    }
}

void CGuestInfoDlg::ShowView(const GuestPanelView& view) {
    // Repainting is held off while many cells change and is turned back on at the end.
    m_list->setUpdatesEnabled(false);
    const int count = static_cast<int>(view.rows.size());
    // Rows are recreated only when the count differs. Otherwise they are rewritten in place, which
    // keeps the selection.
    if (m_list->GetItemCount() != count) {
        m_list->DeleteAllItems();
        for (int row = 0; row < count; ++row)
            m_list->InsertItem(row, {});
    }
    for (int row = 0; row < count; ++row) {
        const GuestPanelRow& shown = view.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < kGuestPanelColumns; ++column) {
            // The stay cells, from kGuestColumnStay to kGuestColumnOverBaseFee, are written only
            // for rows with a stay. Otherwise those cells keep their earlier text, or stay blank
            // in a new row.
            const bool stayCell = column >= kGuestColumnStay && column <= kGuestColumnOverBaseFee;
            if (!stayCell || shown.hasStay)
                m_list->SetItemText(row, column, shown.cells[static_cast<std::size_t>(column)]);
        }
        // Only the open and paid bits are replaced from the view. Any other bits in the row's item
        // data are kept.
        m_list->SetRowFlags(row, (m_list->GetItemData(row) & ~(kGuestRowOpenFlag | kGuestRowPaidFlag)) |
                                     shown.flags);
    }
    m_list->setUpdatesEnabled(true);
    // This is what LastGuestId gives the issuing panels to chain new items to.
    m_lastGuestId = view.newestGuestId;
    ItemAs<QLabel>(kIdTotalDue)->setText(QString::fromStdString(FormatAmount(view.baseTotal)));
    ItemAs<QLabel>(kIdTotalPaid)->setText(QString::fromStdString(FormatAmount(view.overBaseTotal)));
    Item(kIdPayBase)->setVisible(view.showPayBase);
    // The pay buttons are re-enabled on every view, because PayFee may have hidden them while a
    // payment was taken or pending.
    Item(kIdPayBase)->setEnabled(true);
    // The origin inputs can be edited only while the view allows it.
    for (QWidget* origin : {static_cast<QWidget*>(m_foreign), static_cast<QWidget*>(m_originLabel),
                            static_cast<QWidget*>(m_postalCode), static_cast<QWidget*>(m_country)})
        origin->setEnabled(view.originEnabled);
    Item(kIdCloseSelected)->setVisible(view.showCloseSelected);
    Item(kIdPayOverBase)->setVisible(view.showPayOverBase);
    Item(kIdPayOverBase)->setEnabled(true);
}

void CGuestInfoDlg::ShowKeepingFocus() {
    if (!isVisible())
        ShowKeepingForeground();
}

bool CGuestInfoDlg::ShowTicket(std::uint32_t rootId) {
    if (rootId == 0)
        return false;
    // From here on, every reread and payment uses this ticket id.
    g_guestTicketId = rootId;
    g_guestInfoRefreshPending = true;
    // Read at once: the fee rows, the newest guest (which the issuing panels chain new items to), the
    // totals and the buttons all belong to this ticket from now on, never some to the previous one.
    m_list->DeleteAllItems();
    // The rows were deleted just above, so ShowView recreates them blank. Stay cells of the
    // previous ticket cannot then survive in rows that have no stay.
    Refresh();
    return true;
}

bool CGuestInfoDlg::ShowTicketForEventRow(CMyListCtrl& list, int row) {
    if (row < 0 || row >= list.GetItemCount())
        return false;
    const std::optional<EventRowGuest> guest = GuestOfEventRow(
        list.GetItemTextById(row, EVENTLIST_COL_EVENT), list.GetItemTextById(row, EVENTLIST_COL_DOORGROUP),
        list.GetItemTextById(row, EVENTLIST_COL_DATETIME), list.GetItemTextById(row, EVENTLIST_COL_USER),
        list.GetItemData(row));
    if (!guest)
        return false;
    CServerRowSource rows(g_serverConnection, kPanelSlot, CServerRowSource::SlotAfterSelect::kClosed);
    // The guest is looked up from four of the event row's columns and its item data, and only the
    // first matching guest is used.
    const auto first = FirstGuestLink(rows, EventRowGuestStatement(*guest));
    // FindGuestTicketRoot's answer goes to ShowTicket, which refuses 0 and leaves the panel as it
    // was.
    return first && ShowTicket(FindGuestTicketRoot(rows, first->first, first->second));
}

bool CGuestInfoDlg::ShowTicketForCard(std::uint32_t cardCode) {
    CServerRowSource rows(g_serverConnection, kPanelSlot, CServerRowSource::SlotAfterSelect::kClosed);
    std::vector<std::vector<std::string>> users;
    // The card's user id is the first column of the first row; no user means false.
    if (!rows.Select(CardUserStatement(cardCode), users) || users.empty() || users[0].empty())
        return false;
    // The ticket shown is that of the user's latest guest.
    const auto first = FirstGuestLink(rows, UserLatestGuestStatement(plat::LeadingUint32(users[0][0])));
    return first && ShowTicket(FindGuestTicketRoot(rows, first->first, first->second));
}

std::vector<CGuestFeeRow> CGuestInfoDlg::SelectedGuests() const {
    std::vector<CGuestFeeRow> selected;
    // Selected rows past the end of g_guestFeeRows are skipped. The others are copied.
    for (int row : m_list->GetSelectedRows())
        if (row >= 0 && static_cast<std::size_t>(row) < g_guestFeeRows.size())
            selected.push_back(g_guestFeeRows[static_cast<std::size_t>(row)]);
    return selected;
}

void CGuestInfoDlg::RunBusy(QWidget* button, const std::function<void()>& work) {
    // A second action started while one runs returns without doing anything.
    if (m_busy)
        return;
    m_busy = true;
    if (button != nullptr)
        button->setEnabled(false);
    // The button is disabled only while the work runs. Closing, removing and the card actions rely
    // on the reread requested below to show their results.
    work();
    m_busy = false;
    if (button != nullptr)
        button->setEnabled(true);
    RequestRefresh();
}

// The base plan uses the fee rows, the group's origin and the base voucher.
void CGuestInfoDlg::PayBaseFee() {
    PayFee(kIdPayBase, kIdBaseVoucher, [](const GuestGroupOrigin& origin, std::int32_t voucher) {
        return PlanBasePayment(g_guestFeeRows, origin, voucher);
    });
}

// The over-base plan ignores the origin.
void CGuestInfoDlg::PayOverBaseFee() {
    PayFee(kIdPayOverBase, kIdOverBaseVoucher, [](const GuestGroupOrigin&, std::int32_t voucher) {
        return PlanOverBasePayment(g_guestFeeRows, voucher);
    });
}

void CGuestInfoDlg::PayFee(int payButton, int voucherEdit, PlanOfFee planOf) {
    RunBusy(Item(payButton), [this, payButton, voucherEdit, planOf] {
        const GuestGroupOrigin origin = Origin();
        // Origin is read once, so the plan and the payment both use the same origin.
        const GuestPaymentPlan plan = planOf(origin, VoucherValue(voucherEdit));
        CServerSqlSession session(g_serverConnection, kPanelSlot);
        CPaymentDesk desk(this);
        const PaymentOutcome outcome =
            PayGuestFee(session, desk, g_guestTicketId, plan, origin,
                        {g_operatorName, ClerkName(g_operatorPersonName, g_operatorName)});
        // A taken payment spends the voucher, so its edit is cleared.
        const bool taken = PaymentTaken(outcome);
        if (taken)
            ItemAs<QLineEdit>(voucherEdit)->clear();
        // Paid, or already pending: the button stays away until the reread shows the payment.
        if (taken || outcome == PaymentOutcome::kPending)
            Item(payButton)->hide();
        // The plan was made from rows the server no longer holds: what the cashier was just told is
        // shown at once.
        if (outcome == PaymentOutcome::kPaidMeanwhile || plan.stop == PaymentStop::kNothingToPay)
            Refresh();
    });
}

void CGuestInfoDlg::CloseSelectedGuests() {
    RunBusy(Item(kIdCloseSelected), [this] {
        CServerSqlSession session(g_serverConnection, kPanelSlot);
        ::CloseGuests(session, SelectedGuests());
    });
}

void CGuestInfoDlg::RemoveSelectedGuests() {
    RunBusy(Item(kIdRemoveSelected), [this] {
        std::vector<std::uint32_t> ids;
        for (const CGuestFeeRow& guest : SelectedGuests())
            ids.push_back(guest.guestId);
        CServerSqlSession session(g_serverConnection, kPanelSlot);
        ::RemoveGuests(session, ids, g_guestTicketId);
    });
}

namespace {

class FunctionLogin final : public ISupervisorLogin {
public:
    explicit FunctionLogin(const std::function<bool(const std::string&, const std::string&)>& login)
        : m_login(login) {}
    bool LogsIn(const std::string& name, const std::string& password) override {
        return m_login && m_login(name, password);
    }

private:
    const std::function<bool(const std::string&, const std::string&)>& m_login;
};

} // namespace

void CGuestInfoDlg::GrantExtraDiscount() {
    RunBusy(Item(kIdExtraDiscountButton), [this] {
        // The same message is shown for a refused supervisor and for a failed grant.
        const std::string refused = g_languageTable.GetText("message_errorConnect");
        // An operator with the admin right skips the supervisor prompt.
        if (!HasRight(g_viewRights, RightMask::kAdmin)) {
            std::string name;
            std::string password;
            CGetRightsDlg prompt(this);
            prompt.userNameOut = &name;
            prompt.passwordOut = &password;
            // Cancelling the prompt ends the action with no message.
            if (plat::RunModal(prompt) != plat::kIdOk)
                return;
            CServerSqlSession check(g_serverConnection, kPanelSlot);
            // The login holds only a reference to m_supervisorLogin, which lives as long as the
            // panel. An unset function refuses every login.
            FunctionLogin login(m_supervisorLogin);
            if (CheckSupervisor(login, check, name, password) != SupervisorAnswer::kGranted) {
                ShowBox(this, refused, plat::MessageIcon::None);
                return;
            }
        }
        std::vector<std::uint32_t> ids;
        for (const CGuestFeeRow& guest : SelectedGuests())
            ids.push_back(guest.guestId);
        const auto* choice = ItemAs<QComboBox>(kIdExtraDiscount);
        // The percent comes from the discount combo's text, or from an empty text when the combo
        // is missing.
        const std::uint32_t percent =
            ExtraDiscountPercent(choice == nullptr ? std::string() : choice->currentText().toStdString());
        CServerSqlSession session(g_serverConnection, kPanelSlot);
        if (!::GrantExtraDiscount(session, ids, percent, ClerkName(g_operatorPersonName, g_operatorName))) {
            ShowBox(this, refused, plat::MessageIcon::None);
            return;
        }
        // Asks for the reread before the message, which waits for OK.
        RequestRefresh();
        ShowBox(this, g_languageTable.GetText("message_saveSucceeded"), plat::MessageIcon::Information);
    });
}

void CGuestInfoDlg::QueryDistrictCard() {
    RunBusy(Item(kIdCardQuery), [this] {
        // The number of this query stays with its answer, whatever the edit holds later.
        const std::string number = ItemAs<QLineEdit>(kIdCardNumber)->text().toStdString();
        // ClearDistrictCard also empties the number edit, so the number read above is put back.
        ClearDistrictCard();
        ItemAs<QLineEdit>(kIdCardNumber)->setText(QString::fromStdString(number));
        CServerSqlSession session(g_serverConnection, kListsSlot);
        // The answer is kept in m_cardQuery for ApplyDistrictCardDiscount.
        m_cardQuery = ::QueryDistrictCard(this, session, m_cardServiceLink, number);
        auto* holders = ItemAs<QComboBox>(kIdCardHolders);
        for (const DistrictCardHolder& holder : m_cardQuery.holders)
            holders->addItem(QString::fromStdString(holder.name));
        const bool any = !m_cardQuery.holders.empty();
        ItemAs<QLabel>(kIdCardCount)->setText(QString::number(m_cardQuery.holders.size()));
        holders->setEnabled(any);
        // Holders are added in the answer's order and the first is preselected. An empty answer
        // leaves no selection and keeps the discount button disabled.
        holders->setCurrentIndex(any ? 0 : -1);
        Item(kIdCardDiscount)->setEnabled(any);
    });
}

void CGuestInfoDlg::ApplyDistrictCardDiscount() {
    const int chosen = ItemAs<QComboBox>(kIdCardHolders)->currentIndex();
    // The combo was filled from m_cardQuery.holders in order, so the chosen index names a holder
    // of the last answer. With no selection, or an index past the holders, nothing happens.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= m_cardQuery.holders.size())
        return;
    // The holder is taken by index inside the work, from the same answer that was checked above.
    RunBusy(Item(kIdCardDiscount), [this, chosen] {
        CServerSqlSession session(g_serverConnection, kListsSlot);
        ::ApplyDistrictCardDiscount(this, session, m_cardServiceLink, m_cardQuery,
                                    m_cardQuery.holders[static_cast<std::size_t>(chosen)], g_guestFeeRows);
    });
}

bool CGuestInfoDlg::ConfirmClose() {
    bool unpaid = false;
    // A row whose base state cell is empty counts as unpaid. One such row is enough to ask.
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        unpaid = unpaid || m_list->GetItemText(row, kGuestColumnBaseState).empty();
    // Cancel keeps the ticket, the rows and the origin, and returns false.
    if (unpaid && plat::ShowMessage(this, kUnpaidCloseQuestion, kCaption, plat::MessageButtons::OkCancel,
                                    plat::MessageIcon::Question, 1) != plat::MessageAnswer::Ok)
        return false;
    // Clears the shared fee rows and the newest guest. It then resets the origin to an empty
    // domestic postal code, which is coloured unknown.
    g_guestFeeRows.clear();
    m_lastGuestId = 0;
    m_foreign->setChecked(false);
    OnClickedForeign();
    m_country->setCurrentIndex(0);
    m_postalCode->clear();
    OnChangePostalCode();
    return true;
}

bool CGuestInfoDlg::SettlePendingEdits() {
    // No closing while an action runs, nor when the cashier cancels the unpaid-fee question.
    if (m_busy || !ConfirmClose())
        return false;
    ClearDistrictCard();
    ItemAs<QLineEdit>(kIdBaseVoucher)->clear();
    ItemAs<QLineEdit>(kIdOverBaseVoucher)->clear();
    return true;
}

void CGuestInfoDlg::OnClose() {
    // The vouchers are cleared, but the ticket and its rows stay for the next time the panel
    // shows.
    ItemAs<QLineEdit>(kIdBaseVoucher)->clear();
    ItemAs<QLineEdit>(kIdOverBaseVoucher)->clear();
    hide();
}

void CGuestInfoDlg::paintEvent(QPaintEvent* event) {
    CDockedPanel::paintEvent(event);
    QPainter painter(this);
    // The title uses a large Arial Black font.
    painter.setFont(plat::FontFromLogfont("Arial Black", 36, plat::kFontWeightNormal, true));
    painter.setPen(plat::ToQColor(RGB(0x60, 0x60, 0x60)));
    const QString title = Q(kTitle);
    // Drawn first in grey, 3 pixels down and right, as a shadow.
    painter.drawText(9, 9 + painter.fontMetrics().ascent(), title);
    painter.setPen(Qt::white);
    // Then drawn in white at 6,6, over the shadow.
    painter.drawText(6, 6 + painter.fontMetrics().ascent(), title);
}

void RefreshGuestInfoWindow() {
    // Does nothing when no panel exists or it has been destroyed.
    if (g_guestInfoDlg != nullptr)
        g_guestInfoDlg->OnRefreshTick();
}
