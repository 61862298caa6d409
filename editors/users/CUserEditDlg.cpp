/*
 * Edits one row of the users list in a docked panel. BuildControls makes one control per Fields
 * entry and wires it through ConnectField. LoadListRow binds a row and brings each control into
 * line with its cell under a signal blocker, so loading writes nothing back. Operator changes
 * reach OnFieldChanged, which hands the control's text to WriteFieldBack on a CListUserRow view of
 * the bound row; CurrentRow finds that row again from a persistent index or the user's id text.
 * The photo is fetched on the first paint that notices a new user. Pass editors get a computed
 * validity end and a payment button.
 */
#include "editors/users/CUserEditDlg.h"

#include "common/CColumnChangeMasks.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "common/RightFlags.h"
#include "common/SecureRandom.h"
#include "editors/doorgroups/CDoorGroupSelectorDlg.h"
#include "editors/frame/JpegCheck.h"
#include "editors/users/CProxyConverterDlg.h"
#include "editors/users/UserEditorActions.h"
#include "editors/users/UserEditorRules.h"
#include "editors/users/UserRowWriteBack.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/IDialogRunner.h"
#include "platform/qt/IFileChooser.h"
#include "platform/qt/IMenuChooser.h"
#include "platform/qt/IMessageBox.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/controls/CDateTimePicker.h"
#include "ui/controls/CMyComboBox.h"
#include "ui/controls/CNumberEdit.h"
#include "ui/controls/PlainLabel.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"

#include <array>
#include <cstdio>

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

// A QPointer, so it reads null once the panel it points at is destroyed.
QPointer<CUserEditDlg> g_userEditDlg;

namespace {

// The panel's statements run on their own query slot.
constexpr int kSlot = 2;
constexpr const char* kCaption = "KorvantaClient";
// Time budget of a random PIN draw: the stop test in OnClickedRandomPin turns true after 5000 ms.
constexpr qint64 kPinBudgetMs = 5000;
// The pickers' display formats; ControlText returns a picker's text in this format, and
// BringIntoLine compares it with the cell.
constexpr const char* kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
constexpr const char* kDateFormat = "yyyy-MM-dd";

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

// A column id as an offset from the id column: USERS_COL_ID itself is position 0, and CListUserRow
// adds USERS_COL_ID back.
constexpr int Position(int columnId) {
    return columnId - USERS_COL_ID;
}

// kUpper edits raise lower-case letters, kUpperNumber edits are numeric and raised too, and the
// kReadOnly edit is painted like a static label.
enum class Kind { kReadOnly, kEdit, kNumber, kUpper, kUpperNumber, kChoice, kDateTime, kDate };

// Seconds are kept; the time's milliseconds and weekday are not used.
QDateTime ToQDateTime(const SYSTEMTIME& time) {
    return QDateTime(QDate(time.wYear, time.wMonth, time.wDay),
                     QTime(time.wHour, time.wMinute, time.wSecond));
}

// The bound row's cells as the write-back rule sees them.
class CListUserRow final : public IUserRowCells {
public:
    // Holds the list by reference, so it lives only for the single write OnFieldChanged makes with
    // it.
    CListUserRow(CMyListCtrl& list, int row) : m_list(list), m_row(row) {}
    std::string Cell(int position) const override {
        return m_list.GetItemTextById(m_row, USERS_COL_ID + position);
    }
    void SetCell(int position, const std::string& text) override {
        m_list.SetItemTextById(m_row, USERS_COL_ID + position, text);
    }
    void MarkChanged() override { m_list.SetRowChanged(m_row); }

private:
    CMyListCtrl& m_list;
    int m_row;
};

// One control of the form: where it sits (dialog units), its label, its column and its limit.
struct UserField {
    int id;
    Kind kind;
    int columnId;
    QRect place;
    // A null key means the control gets no label of its own.
    const char* labelKey;
    QRect labelPlace;
    // 0 means no length limit is set.
    int limit;
    const char* accessibleName;
};

// Built once on first use: 28 entries, the count the array declares, one per field control.
const std::array<UserField, 28>& Fields() {
    using F = CUserEditDlg;
    static const std::array<UserField, 28> fields = {{
        {F::kIdUserId,
         Kind::kReadOnly,
         USERS_COL_ID,
         {50, 7, 45, 12},
         "common_identifier",
         {7, 9, 42, 10},
         0,
         "Azonosító"},
        {F::kIdName,
         Kind::kEdit,
         USERS_COL_NAME,
         {213, 7, 172, 12},
         "common_name",
         {139, 9, 72, 10},
         64,
         "Név"},
        {F::kIdWorkerId,
         Kind::kEdit,
         USERS_COL_WORKER_ID,
         {213, 33, 242, 12},
         "dialog_userEdit_workerIdentifier",
         {139, 35, 72, 10},
         64,
         "Dolgozói azonosító"},
        {F::kIdSex,
         Kind::kChoice,
         USERS_COL_SEX,
         {413, 7, 42, 12},
         "dialog_userEdit_sex",
         {389, 9, 22, 10},
         0,
         "Nem"},
        {F::kIdFirmChoice,
         Kind::kChoice,
         USERS_COL_FIRM,
         {213, 48, 242, 12},
         "dialog_userEdit_company",
         {139, 50, 72, 10},
         0,
         "Cég"},
        {F::kIdDepartment,
         Kind::kChoice,
         USERS_COL_DEPARTMENT,
         {213, 63, 242, 12},
         "dialog_userEdit_department",
         {139, 65, 72, 10},
         0,
         "Osztály"},
        {F::kIdCostCenter,
         Kind::kEdit,
         USERS_COL_COST_CENTER,
         {213, 79, 242, 12},
         "dialog_userEdit_costCenter",
         {139, 81, 72, 10},
         64,
         "Költséghely"},
        {F::kIdWorkGroup,
         Kind::kChoice,
         USERS_COL_WORKGROUP,
         {213, 95, 242, 12},
         "dialog_userEdit_workgroup",
         {139, 97, 72, 10},
         0,
         "Munkacsoport"},
        {F::kIdDoorGroup,
         Kind::kChoice,
         USERS_COL_DOORGROUP,
         {213, 111, 242, 12},
         nullptr,
         {},
         0,
         "Ajtócsoport"},
        {F::kIdCardCode, Kind::kNumber, USERS_COL_CARDCODE, {213, 127, 52, 12}, nullptr, {}, 10, "Kártyakód"},
        {F::kIdPinCode, Kind::kNumber, USERS_COL_PINCODE, {300, 127, 41, 12}, nullptr, {}, 9, "PIN kód"},
        {F::kIdAccessMode,
         Kind::kChoice,
         USERS_COL_ACCESS_MODE,
         {368, 127, 87, 12},
         "dialog_userEdit_mode",
         {343, 129, 24, 10},
         0,
         "Hozzáférés módja"},
        {F::kIdBirthDate,
         Kind::kDate,
         USERS_COL_DAY_OF_BIRTH,
         {78, 178, 52, 12},
         "dialog_userEdit_birthDate",
         {7, 180, 70, 10},
         0,
         "Születési dátum"},
        {F::kIdMothersName,
         Kind::kEdit,
         USERS_COL_MOTHERS_MAIDEN_NAME,
         {213, 178, 242, 12},
         "dialog_userEdit_mothersMaidenName",
         {139, 180, 72, 10},
         64,
         "Anyja neve"},
        {F::kIdPersonalCardId,
         Kind::kEdit,
         USERS_COL_PERSONAL_CARD_ID,
         {99, 200, 109, 12},
         "dialog_userEdit_personalCardId",
         {7, 202, 90, 10},
         32,
         "Személyi igazolvány szám"},
        {F::kIdVatNumber,
         Kind::kEdit,
         USERS_COL_VAT_NUMBER,
         {99, 216, 109, 12},
         "dialog_userEdit_VATNumber",
         {7, 218, 90, 10},
         32,
         "Adóazonosító"},
        {F::kIdBankAccount,
         Kind::kEdit,
         USERS_COL_BANK_ACCOUNT_NUMBER,
         {99, 232, 109, 12},
         "dialog_userEdit_bankAccountNumber",
         {7, 234, 90, 10},
         32,
         "Bankszámlaszám"},
        {F::kIdSocialSecurity,
         Kind::kEdit,
         USERS_COL_SOCIAL_SECURITY_NUMBER,
         {99, 248, 109, 12},
         "dialog_userEdit_socialSecurityNumber",
         {7, 250, 90, 10},
         16,
         "TAJ szám"},
        {F::kIdLicencePlates,
         Kind::kUpper,
         USERS_COL_LICENSE_PLATES,
         {287, 200, 64, 12},
         "dialog_userEdit_licensePlate",
         {213, 202, 72, 10},
         512,
         "Rendszámok"},
        {F::kIdParkingSpot,
         Kind::kEdit,
         USERS_COL_PARKING_SPOT,
         {403, 200, 52, 12},
         "dialog_userEdit_parkingSpot",
         {355, 202, 46, 10},
         16,
         "Parkolóhely"},
        {F::kIdAddress,
         Kind::kEdit,
         USERS_COL_ADDRESS,
         {260, 216, 195, 12},
         "dialog_userEdit_address",
         {213, 218, 45, 10},
         128,
         "Cím"},
        {F::kIdTelephone,
         Kind::kEdit,
         USERS_COL_TELEPHONE,
         {260, 232, 195, 12},
         "dialog_userEdit_telephone",
         {213, 234, 45, 10},
         32,
         "Telefon"},
        {F::kIdEmail,
         Kind::kEdit,
         USERS_COL_EMAIL,
         {260, 248, 195, 12},
         "dialog_userEdit_email",
         {213, 250, 45, 10},
         64,
         "E-mail"},
        {F::kIdNote,
         Kind::kEdit,
         USERS_COL_NOTE,
         {70, 270, 385, 12},
         "dialog_userEdit_note",
         {7, 272, 60, 10},
         256,
         "Megjegyzés"},
        {F::kIdValidFrom,
         Kind::kDateTime,
         USERS_COL_VALID_FROM,
         {213, 158, 84, 12},
         "dialog_userEdit_validity",
         {139, 160, 72, 10},
         0,
         "Érvényesség kezdete"},
        {F::kIdValidTo,
         Kind::kDateTime,
         USERS_COL_VALID_TO,
         {307, 158, 84, 12},
         nullptr,
         {},
         0,
         "Érvényesség vége"},
        {F::kIdBluetoothMac,
         Kind::kUpper,
         USERS_COL_BLUTOOTH_MAC,
         {213, 142, 70, 12},
         "dialog_userEdit_blueToothMAC",
         {139, 144, 72, 10},
         12,
         "Bluetooth MAC cím"},
        {F::kIdBluetoothRange,
         Kind::kUpperNumber,
         USERS_COL_BT_DISTANCE,
         {361, 142, 30, 12},
         "dialog_userEdit_btDistance",
         {290, 144, 69, 10},
         3,
         "Bluetooth távolság"},
    }};
    return fields;
}

// Linear search; ids outside the table, such as the photo and the buttons, give nullptr, which
// BringIntoLine takes as nothing to do.
const UserField* FieldOf(int id) {
    for (const UserField& field : Fields()) {
        if (field.id == id)
            return &field;
    }
    return nullptr;
}

// The order in which a load brings the controls into line with their cells (the validity end and
// the Bluetooth fields follow apart).
constexpr std::array kLoadOrder = {
    CUserEditDlg::kIdUserId,        CUserEditDlg::kIdName,        CUserEditDlg::kIdWorkerId,
    CUserEditDlg::kIdSex,           CUserEditDlg::kIdFirmChoice,  CUserEditDlg::kIdDepartment,
    CUserEditDlg::kIdCostCenter,    CUserEditDlg::kIdWorkGroup,   CUserEditDlg::kIdDoorGroup,
    CUserEditDlg::kIdCardCode,      CUserEditDlg::kIdPinCode,     CUserEditDlg::kIdAccessMode,
    CUserEditDlg::kIdBirthDate,     CUserEditDlg::kIdMothersName, CUserEditDlg::kIdPersonalCardId,
    CUserEditDlg::kIdVatNumber,     CUserEditDlg::kIdBankAccount, CUserEditDlg::kIdSocialSecurity,
    CUserEditDlg::kIdLicencePlates, CUserEditDlg::kIdParkingSpot, CUserEditDlg::kIdAddress,
    CUserEditDlg::kIdTelephone,     CUserEditDlg::kIdEmail,       CUserEditDlg::kIdNote,
    CUserEditDlg::kIdValidFrom};

// A persistent index of the row, which follows it through sorts and lapses when it goes. The list
// tells its model of appended rows only when one of them is addressed, as asking for a cell's place
// does; until then their model indexes are invalid.
QPersistentModelIndex RowIndex(CMyListCtrl& list, int row) {
    // GetCellRect is called for its effect of addressing the row; a row it cannot place gives an
    // invalid index.
    QRect place;
    if (!list.GetCellRect(row, 0, place))
        return {};
    // Column 0 is enough, as only the row is read back from the index.
    return QPersistentModelIndex(list.model()->index(row, 0));
}

} // namespace

// The SQL sessions and file calls of the panel all go through m_connection, set here to the shared
// server connection.
CUserEditDlg::CUserEditDlg(QWidget* owner)
    : CDockedPanel(owner, plat::DluRectToPixels(0, 0, 462, 290).size(), DockCorner::BottomRight),
      m_connection(&g_serverConnection) {
    setWindowTitle(QStringLiteral("Felhasználó szerkesztése"));
    BuildControls();
    AddCloseButton(0);
}

CUserEditDlg::~CUserEditDlg() = default;

void CUserEditDlg::BuildControls() {
    auto* photo = new QFrame(this);
    photo->setFrameShape(QFrame::Box);
    photo->setGeometry(plat::DluRectToPixels(7, 27, 123, 114));
    photo->setAccessibleName(QStringLiteral("Fénykép"));
    // The panel filters the frame's events, so eventFilter can open the photo menu on a
    // right-click.
    photo->installEventFilter(this);
    RegisterItem(kIdPhoto, photo);
    // A press on the photo is its own (its menu), never a drag of the panel.
    ExcludeFromDrag(photo->geometry());

    // Places a skinned button at a dialog-unit rectangle and registers it under the id OnCommand
    // switches on.
    const auto button = [this](int id, const char* key, QRect place, const char* accessibleName) {
        auto* skinned = new CSkinnedButton(QString::fromLatin1(key), this);
        skinned->setGeometry(plat::DluRectToPixels(place.x(), place.y(), place.width(), place.height()));
        skinned->setAccessibleName(QString::fromUtf8(accessibleName));
        RegisterItem(id, skinned);
        return skinned;
    };

    for (const UserField& field : Fields()) {
        QWidget* control = nullptr;
        switch (field.kind) {
        case Kind::kChoice:
            control = new CMyComboBox(this);
            break;
        case Kind::kDateTime:
        case Kind::kDate: {
            // A picker starts at the time an empty cell maps to, until a load sets it.
            auto* picker = new CDateTimePicker(ToQDateTime(PickerTimeOfCell({})), this);
            picker->setDisplayFormat(
                QString::fromLatin1(field.kind == Kind::kDate ? kDateFormat : kDateTimeFormat));
            control = picker;
            break;
        }
        default: {
            const bool numeric = field.kind == Kind::kNumber || field.kind == Kind::kUpperNumber;
            // kNumber and kUpperNumber edits are CNumberEdit; the rest are plain QLineEdit.
            QLineEdit* edit = numeric ? new CNumberEdit(this) : new QLineEdit(this);
            if (field.limit > 0)
                edit->setMaxLength(field.limit);
            edit->setReadOnly(field.kind == Kind::kReadOnly);
            // The card code is right-aligned; PIN, Bluetooth range and MAC are centred; the other
            // edits keep the default.
            if (field.id == kIdCardCode)
                edit->setAlignment(Qt::AlignRight);
            else if (field.id == kIdPinCode || field.kind == Kind::kUpperNumber ||
                     field.id == kIdBluetoothMac)
                edit->setAlignment(Qt::AlignCenter);
            if (field.kind == Kind::kReadOnly)
                PaintAsStatic(edit);
            control = edit;
            break;
        }
        }
        const QRect place = plat::DluRectToPixels(field.place.x(), field.place.y(), field.place.width(),
                                                  field.place.height());
        control->setGeometry(place);
        control->setAccessibleName(QString::fromUtf8(field.accessibleName));
        RegisterItem(field.id, control);
        // Fields without a label key get none; the door-group, card-code and PIN buttons built
        // below sit where their labels would be.
        if (field.labelKey != nullptr) {
            auto* label = new PlainLabel(QString::fromLatin1(field.labelKey), this);
            label->setGeometry(plat::DluRectToPixels(field.labelPlace.x(), field.labelPlace.y(),
                                                     field.labelPlace.width(), field.labelPlace.height()));
            label->setBuddy(control);
            PaintAsStatic(label);
        }
        // Each control is wired with its cell's position; kUpper and kUpperNumber edits also get
        // upper-casing.
        ConnectField(field.id, Position(field.columnId),
                     field.kind == Kind::kUpper || field.kind == Kind::kUpperNumber, control);
    }
    // A "_" label set between the validity start picker (ending at 297) and the end picker
    // (starting at 307).
    auto* between = new PlainLabel(QStringLiteral("_"), this);
    between->setGeometry(plat::DluRectToPixels(299, 158, 6, 10));
    button(kIdDoorGroupButton, "dialog_userEdit_doorGroup", {139, 112, 72, 12}, "Ajtócsoport választása");
    button(kIdCardCodeButton, "dialog_userEdit_cardCode", {139, 127, 72, 12}, "Kártyakód konvertáló");
    button(kIdRandomPinButton, "dialog_userEdit_pinCode", {269, 127, 29, 12}, "Véletlen PIN kód");
    // The pass payment button stays hidden until LoadListRow finds a pass editor.
    button(kIdPassPayButton, "dialog_userEdit_passPay", {403, 158, 52, 12}, "Bérlet fizetése")->hide();
}

void CUserEditDlg::ConnectField(int id, int position, bool upper, QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Only the operator's choices notify, as a load's selection must not write anything back.
        connect(combo, &QComboBox::activated, this, [this, combo, position, id] {
            // The access mode also updates the pass button, so it takes its own handler.
            if (id == kIdAccessMode) {
                OnAccessModeChosen();
                return;
            }
            OnFieldChanged(position, combo, false);
            // A chosen door group may bring another pass period, so the validity end is worked out
            // again.
            if (id == kIdDoorGroup)
                UpdateGuestValidity();
        });
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
        // dateTimeChanged also fires on program-side sets; BringIntoLine and UpdateGuestValidity
        // hold it back with a QSignalBlocker.
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, picker, position, id] {
            // The two validity pickers go to their own handlers, which apply the pass-editor
            // rules; other pickers write straight back.
            if (id == kIdValidFrom)
                OnValidFromChanged();
            else if (id == kIdValidTo)
                OnValidToChanged();
            else
                OnFieldChanged(position, picker, false);
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit, position, upper](const QString& text) {
            // Lower-case text is never written back: the second textChanged, carrying the
            // capitals, does the write, so typing "abc1" writes "ABC1".
            if (upper && text != text.toUpper()) {
                const int caret = edit->cursorPosition();
                edit->setText(text.toUpper()); // notifies again with the capitals
                edit->setCursorPosition(caret);
                return;
            }
            OnFieldChanged(position, edit, false);
        });
    }
}

void CUserEditDlg::RefillChoices(const IViewNeighbours::UserEditorChoices& choices) {
    const auto fill = [this](int id, const std::vector<std::string>& items) {
        auto* combo = ItemAs<QComboBox>(id);
        // Clearing and refilling raise no notifications while blocked.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const std::string& item : items)
            combo->addItem(QString::fromStdString(item));
        // Nothing is selected until the bound row's value is brought back below.
        combo->setCurrentIndex(-1);
    };
    fill(kIdSex, choices.sexes);
    fill(kIdFirmChoice, choices.firms);
    fill(kIdDepartment, choices.departments);
    fill(kIdWorkGroup, choices.workGroups);
    fill(kIdDoorGroup, choices.doorGroups);
    fill(kIdAccessMode, choices.accessModes);
    // With a bound row, each refilled combo is set back to that row's cell, found by exact text.
    const int row = CurrentRow();
    if (row < 0)
        return;
    for (const int id : {kIdSex, kIdFirmChoice, kIdDepartment, kIdWorkGroup, kIdDoorGroup, kIdAccessMode})
        BringIntoLine(id, row);
}

void CUserEditDlg::SetList(CMyListCtrl* list) {
    m_list = list;
}

CMyListCtrl* CUserEditDlg::List() const {
    // A list set by SetList wins; otherwise the docked-to dialog's main list, or nullptr when the
    // panel is docked to something else.
    if (m_list != nullptr)
        return m_list;
    const auto* owner = qobject_cast<const plat::DialogBase*>(DockTarget());
    return owner != nullptr ? owner->ItemAs<CMyListCtrl>(kMainListControlId) : nullptr;
}

int CUserEditDlg::CurrentRow() const {
    CMyListCtrl* list = List();
    if (!m_bound || list == nullptr)
        return -1;
    // Fast path: the index still points into the same model at a row holding the bound id. Sorting
    // moves the index with its row; a removed row makes it invalid.
    if (m_boundRow.isValid() && m_boundRow.model() == list->model() &&
        list->GetItemTextById(m_boundRow.row(), USERS_COL_ID) == m_userIdText)
        return m_boundRow.row();
    // A row not saved yet has no id to be found by once its place is lost.
    if (m_userIdText.empty())
        return -1;
    // Otherwise the row is found by its id text, and the index is renewed so the next call takes
    // the fast path.
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemTextById(row, USERS_COL_ID) == m_userIdText) {
            // The cached index is renewed from a const method, hence the cast.
            const_cast<CUserEditDlg*>(this)->m_boundRow = RowIndex(*list, row);
            return row;
        }
    }
    return -1;
}

void CUserEditDlg::LoadListRow(int row) {
    CMyListCtrl* list = List();
    if (row < 0 || list == nullptr)
        return;
    // Both the persistent index and the id text are kept, so CurrentRow can find the row either
    // way.
    m_boundRow = RowIndex(*list, row);
    m_userIdText = list->GetItemTextById(row, USERS_COL_ID);
    // The numeric id names the photo file and is checked by the photo menu.
    m_userId = plat::LeadingUint32(m_userIdText);
    m_bound = true;
    // Repainting the photo frame lets paintEvent notice the new id and load its photo.
    update(PhotoFrame());
    for (const int id : kLoadOrder)
        BringIntoLine(id, row);
    QWidget* passPay = Item(kIdPassPayButton);
    // A pass editor's validity end is computed from the door group's pass period rather than
    // copied from the cell.
    if (IsPassEditor()) {
        UpdateGuestValidity();
        passPay->show();
        UpdatePassButton();
    } else {
        BringIntoLine(kIdValidTo, row);
    }
    BringIntoLine(kIdBluetoothMac, row);
    BringIntoLine(kIdBluetoothRange, row);
    FitToTexts(); // the id it shows
}

void CUserEditDlg::BringIntoLine(int id, int row) {
    const UserField* field = FieldOf(id);
    CMyListCtrl* list = List();
    if (field == nullptr || list == nullptr)
        return;
    const std::string cell = list->GetItemTextById(row, field->columnId);
    QWidget* control = Item(id);
    // An equal control is left untouched, keeping its caret and selection.
    if (ControlText(control) == cell)
        return;
    // Program-side sets raise no change: the cell is what the control now shows.
    const QSignalBlocker quiet(control);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // An empty cell clears the selection; a text the combo does not hold gives -1 from
        // findText too, leaving nothing selected.
        combo->setCurrentIndex(cell.empty() ? -1
                                            : combo->findText(QString::fromStdString(cell),
                                                              Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
        picker->setDateTime(ToQDateTime(PickerTimeOfCell(cell)));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(QString::fromStdString(cell));
    }
}

// A picker gives its displayed text, so a date cell compares equal only when written in the
// picker's display format.
std::string CUserEditDlg::ControlText(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText().toStdString();
    if (auto* picker = qobject_cast<QDateTimeEdit*>(control))
        return picker->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text().toStdString();
    return {};
}

// Nothing happens without a list or a bound row that can be found; quiet goes on to WriteFieldBack
// with the column change masks.
void CUserEditDlg::OnFieldChanged(int position, QWidget* control, bool quiet) {
    CMyListCtrl* list = List();
    const int row = CurrentRow();
    if (list == nullptr || row < 0)
        return;
    CListUserRow cells(*list, row);
    WriteFieldBack(cells, position, ControlText(control), quiet, g_columnChangeMasks);
}

void CUserEditDlg::OnAccessModeChosen() {
    // The pass button is updated before the mode is written back.
    UpdatePassButton();
    OnFieldChanged(Position(USERS_COL_ACCESS_MODE), Item(kIdAccessMode), false);
}

void CUserEditDlg::OnValidFromChanged() {
    // A pass editor's start is not written back here; it only moves the computed end.
    if (IsPassEditor()) {
        UpdateGuestValidity();
        return;
    }
    OnFieldChanged(Position(USERS_COL_VALID_FROM), Item(kIdValidFrom), false);
}

void CUserEditDlg::OnValidToChanged() {
    // A pass editor's own change of the end is written quietly.
    OnFieldChanged(Position(USERS_COL_VALID_TO), Item(kIdValidTo), IsPassEditor());
}

bool CUserEditDlg::IsPassEditor() const {
    return HasRight(g_viewRights, RightMask::kPassEditorOnly);
}

void CUserEditDlg::UpdatePassButton() {
    auto* mode = ItemAs<QComboBox>(kIdAccessMode);
    // Enabled only for a saved user (non-empty id text) whose access mode is any item but the
    // first.
    Item(kIdPassPayButton)->setEnabled(!m_userIdText.empty() && mode->currentIndex() != 0);
}

void CUserEditDlg::UpdateGuestValidity() {
    CServerSqlSession session(*m_connection, kSlot);
    // Both reads use the panel's slot session; a group without a pass period leaves the end picker
    // as it is.
    const std::optional<long long> period =
        ReadPassPeriodMinutes(session, ReadIdReference(ControlText(Item(kIdDoorGroup))));
    if (!period)
        return;
    const int row = CurrentRow();
    CMyListCtrl* list = List();
    // The current end cell, empty without a bound row, goes to ExtendValidityEnd with the start
    // text and the period.
    const std::string end = row >= 0 && list != nullptr ? list->GetItemTextById(row, USERS_COL_VALID_TO) : "";
    auto* picker = ItemAs<QDateTimeEdit>(kIdValidTo);
    // Blocked, so the computed end is shown without OnValidToChanged writing it back.
    const QSignalBlocker quiet(picker);
    picker->setDateTime(
        ToQDateTime(PickerTimeOfCell(ExtendValidityEnd(ControlText(Item(kIdValidFrom)), end, *period))));
}

void CUserEditDlg::OnCommand(int id) {
    switch (id) {
    case kIdCardCodeButton:
        OnClickedCardCode();
        return;
    case kIdRandomPinButton:
        OnClickedRandomPin();
        return;
    case kIdDoorGroupButton:
        OnClickedDoorGroup();
        return;
    case kIdPassPayButton:
        OnClickedPassPay();
        return;
    default:
        CDockedPanel::OnCommand(id);
    }
}

void CUserEditDlg::OnClickedCardCode() {
    auto* edit = ItemAs<QLineEdit>(kIdCardCode);
    // The converter works on a copy; the edit takes the result only on Ok, and its setText writes
    // the cell through textChanged.
    std::uint32_t code = plat::LeadingUint32(edit->text().toStdString());
    CProxyConverterDlg converter;
    converter.SetCardCode(&code);
    if (plat::RunModal(converter) == plat::kIdOk)
        edit->setText(QString::number(code));
}

void CUserEditDlg::OnClickedRandomPin() {
    if (plat::ShowMessage(this, Text("message_sureToGenerateRandomPin"), kCaption,
                          plat::MessageButtons::YesNo, plat::MessageIcon::Question,
                          1) != plat::MessageAnswer::Yes)
        return;
    CMyListCtrl* list = List();
    QElapsedTimer clock;
    clock.start();
    // m_pinSource replaces the secure random source when set. The second function stops the draw
    // after kPinBudgetMs; the third reports a PIN already found in any row of the list's PIN
    // column.
    const PinDraw draw{m_pinSource ? m_pinSource : PinSource(SecureRandomUint32),
                       [&clock] { return clock.elapsed() > kPinBudgetMs; },
                       [list](std::uint32_t pin) {
                           for (int row = 0; list != nullptr && row < list->GetItemCount(); ++row) {
                               if (plat::LeadingUint32(list->GetItemTextById(row, USERS_COL_PINCODE)) == pin)
                                   return true;
                           }
                           return false;
                       }};
    CServerSqlSession session(*m_connection, kSlot);
    const std::uint32_t pin = DrawUnusedPin(session, draw);
    // A result of 0 leaves the PIN edit as it was.
    if (pin == 0)
        return;
    char text[16];
    // Zero-padded to at least four digits, so 42 shows as "0042"; 16 bytes fit the 10 digits of
    // any 32-bit value.
    std::snprintf(text, sizeof text, "%04u", pin);
    ItemAs<QLineEdit>(kIdPinCode)->setText(QString::fromLatin1(text));
}

void CUserEditDlg::OnClickedDoorGroup() {
    const std::optional<DoorGroupPick> pick = RunDoorGroupSelector(this, *m_connection);
    if (!pick)
        return;
    auto* doorGroups = ItemAs<QComboBox>(kIdDoorGroup);
    // MatchStartsWith: the combo item only needs to begin with the picked text.
    const int item = doorGroups->findText(QString::fromStdString(pick->text),
                                          Qt::MatchStartsWith | Qt::MatchCaseSensitive);
    // A group the users view does not offer yet (added since its fill) leaves the user's group as it
    // was rather than taking it away.
    if (item < 0)
        return;
    {
        // A program-side selection; the write-back and the validity update follow explicitly
        // below.
        const QSignalBlocker quiet(doorGroups);
        doorGroups->setCurrentIndex(item);
    }
    OnFieldChanged(Position(USERS_COL_DOORGROUP), doorGroups, false);
    UpdateGuestValidity();
}

void CUserEditDlg::OnClickedPassPay() {
    // The purchase carries the control texts as shown and the user id parsed from the id edit.
    const PassPurchase purchase{
        ControlText(Item(kIdDoorGroup)), plat::LeadingUint32(ControlText(Item(kIdUserId))),
        ControlText(Item(kIdValidFrom)), ControlText(Item(kIdValidTo)), Text("message_areYouSure")};
    // The first step asks a yes/no question; the second charges through m_booking and reports
    // failure when none is set.
    const PassPaymentSteps steps{
        [this](const std::string& question) {
            return plat::ShowMessage(this, question, kCaption, plat::MessageButtons::YesNo,
                                     plat::MessageIcon::Question, 1) == plat::MessageAnswer::Yes;
        },
        [this](std::uint32_t userId, std::int32_t amount) { return m_booking && m_booking(userId, amount); }};
    CServerSqlSession session(*m_connection, kSlot);
    switch (PayForPass(session, steps, purchase)) {
    case PassPaymentResult::kStored:
        // Stored by the payment itself: the users view's save must not write the two cells again.
        OnFieldChanged(Position(USERS_COL_VALID_FROM), Item(kIdValidFrom), true);
        OnFieldChanged(Position(USERS_COL_VALID_TO), Item(kIdValidTo), true);
        plat::ShowMessage(this, Text("message_saveSucceeded"), kCaption, plat::MessageButtons::Ok,
                          plat::MessageIcon::Information);
        UpdateGuestValidity();
        break;
    case PassPaymentResult::kPaidNotStored:
        plat::ShowMessage(this, PaidNotStoredText(purchase), kCaption, plat::MessageButtons::Ok,
                          plat::MessageIcon::Warning);
        break;
    default:
        break;
    }
}

void CUserEditDlg::LoadPhoto() {
    // Cleared first, so an unbound panel shows no photo.
    m_photo.Clear();
    if (m_bound)
        m_photo.Load(*m_connection, UserPhotoName(m_userId));
    // Recorded even when nothing loaded, so paintEvent does not try the same id again on every
    // paint.
    m_shownPhotoId = m_userId;
    update(PhotoFrame());
}

void CUserEditDlg::OnPhotoMenu(const QPoint& globalPosition) {
    const bool allowed = HasRight(g_editRights, RightMask::kUsers) || IsPassEditor();
    // Only for operators with user-edit rights or pass editors, and only for a bound user with a
    // non-zero id.
    if (!allowed || !m_bound || m_userId == 0)
        return;
    plat::PopupMenu menu;
    menu.SetName("Fénykép");
    menu.AddCommand(Text("dialog_userEdit_uploadPicture"), kCommandUpload);
    if (m_photo.IsHeld())
        menu.AddCommand(Text("dialog_userEdit_deletePicture"), kCommandDelete);
    const unsigned command = plat::CurrentMenuChooser().Choose(this, menu, globalPosition);
    // 0 means the menu closed without a choice; a failed connection also ends here without a
    // message.
    if (command == 0 || !m_connection->Connect())
        return;
    const std::string name = UserPhotoName(m_userId);
    if (command == kCommandUpload) {
        plat::FileDialogRequest request;
        request.title = Text("dialog_userEdit_uploadTitle");
        request.filters = {{"JPEG " + Text("common_imageFiles") + " (*.jpg;*.jpeg;)", "*.jpg;*.jpeg"}};
        request.promptOverwrite = false;
        const std::optional<plat::FileChoice> choice = plat::CurrentFileChooser().Open(this, request);
        if (!choice)
            return;
        // Only a picture the panels can show goes into the file store.
        const bool uploaded =
            IsJpegPictureFile(choice->path) && m_connection->UploadServerFile(choice->path, name);
        // A successful upload reloads the photo at once; the message reports either outcome.
        if (uploaded)
            LoadPhoto();
        plat::ShowMessage(this,
                          Text(uploaded ? "dialog_userEdit_uploadSucceeded" : "dialog_userEdit_uploadFailed"),
                          kCaption, plat::MessageButtons::Ok,
                          uploaded ? plat::MessageIcon::Information : plat::MessageIcon::Warning);
        return;
    }
    if (plat::ShowMessage(this, Text("dialog_userEdit_sureToDeletePicture"), kCaption,
                          plat::MessageButtons::YesNo, plat::MessageIcon::Question,
                          1) != plat::MessageAnswer::Yes)
        return;
    const bool deleted = m_connection->DeleteServerFile(name);
    if (deleted)
        LoadPhoto();
    plat::ShowMessage(
        this, Text(deleted ? "dialog_userEdit_deleteSucceeded" : "dialog_userEdit_deleteFailed"), kCaption,
        plat::MessageButtons::Ok, deleted ? plat::MessageIcon::Information : plat::MessageIcon::Warning);
}

QRect CUserEditDlg::PhotoFrame() const {
    QWidget* photo = Item(kIdPhoto);
    return photo != nullptr ? photo->geometry() : QRect();
}

void CUserEditDlg::paintEvent(QPaintEvent* event) {
    CDockedPanel::paintEvent(event);
    // The photo loads on the first paint after the bound id changed, not when the row is loaded.
    if (m_bound && m_shownPhotoId != m_userId)
        LoadPhoto();
    QPainter painter(this);
    // Inset by one pixel, so the picture stays inside the frame's box border.
    m_photo.Draw(painter, PhotoFrame().adjusted(1, 1, -1, -1));
}

bool CUserEditDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Item(kIdPhoto) && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a right-button release opens the menu and is consumed; other events go on to the
        // panel.
        if (mouse->button() == Qt::RightButton) {
            OnPhotoMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return CDockedPanel::eventFilter(watched, event);
}
