/*
 * Builds the docked worktime-day panel and shows the state of its WorktimeDay. The constructor
 * places the controls from dialog-unit rectangles, registers them under their ids and sets the tab
 * order. OnInitDialog presets the time from the day's range, adds the list columns, and then fills
 * the door and function boxes and the event list. Each command is passed to the WorktimeDay; the
 * list is then redrawn through ShowEvents, which also re-enables the controls from the day's
 * rights and state. The combo box positions handed to the day are indexes into its choice lists,
 * which ShowChoices loads in the same order.
 */
#include "editors/worktime/CWorktimeEditDlg.h"

#include "common/CLanguageTable.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/Fonts.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/controls/PlainLabel.h"
#include "ui/list/CMyListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSignalBlocker>

namespace {

constexpr int kSlot = 0;
// The list gives up this much of its width and height to its painted scroll bars.
constexpr int kScrollBarRoom = 12;
constexpr int kTitleFontHeight = 36;
// Column positions follow the order the columns are inserted in OnInitDialog: 1 is the date-time
// column and 2 is the door column.
constexpr int kTimeColumn = 1;
constexpr int kDoorColumn = 2;
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

CSkinnedButton* Button(const char* caption, const QRect& place, QWidget* parent) {
    auto* button = new CSkinnedButton(QString::fromUtf8(caption), parent);
    button->setGeometry(place);
    button->setAccessibleName(QString::fromUtf8(caption));
    return button;
}

} // namespace

CWorktimeEditDlg::CWorktimeEditDlg(QWidget* mainWindow, const std::string& caption, std::string day,
                                   std::uint32_t userId, bool readOnly, bool validated,
                                   WorktimeDayOperator op)
    : CDockedPanel(mainWindow, plat::DluRectToPixels(0, 0, 650, 307).size(), DockCorner::TopRightUnderHeader),
      m_session(g_serverConnection, kSlot), m_prompter(this),
      m_day(m_session, m_prompter, std::move(day), userId, readOnly, validated, std::move(op)),
      m_title(new PlainLabel(QString::fromStdString(caption), this)), m_events(new CMyListCtrl(this)),
      m_time(new QDateTimeEdit(this)), m_door(new QComboBox(this)), m_function(new QComboBox(this)),
      m_refresh(Button("Frissítés", plat::DluRectToPixels(7, 284, 45, 16), this)),
      m_add(Button("Esemény kézi felvitele", plat::DluRectToPixels(436, 262, 105, 14), this)),
      m_delete(
          Button("Kijelölt kézzel felvitt események törlése", plat::DluRectToPixels(55, 284, 175, 16), this)),
      m_toggle(Button("Kijelölt események tiltása / visszaengedélyezése munkaidő riportáláshoz",
                      plat::DluRectToPixels(233, 284, 320, 16), this)),
      m_approve(Button("Jóváhagyás", plat::DluRectToPixels(556, 284, 87, 16), this)),
      m_onlyWorktime(new QCheckBox(QStringLiteral("Csak munkaidős események"), this)) {
    setWindowTitle(QString::fromStdString(caption));
    m_title->setGeometry(plat::DluRectToPixels(7, 4, 600, 26));
    m_title->setFont(plat::FontFromLogfont("Arial Black", kTitleFontHeight, plat::kFontWeightNormal, true));
    m_title->setStyleSheet(QStringLiteral("color: white"));
    m_title->setAccessibleName(QStringLiteral("Munkaidő nap"));
    m_events->setGeometry(
        plat::DluRectToPixels(7, 32, 636, 226).adjusted(0, 0, -kScrollBarRoom, -kScrollBarRoom));
    m_events->setAccessibleName(QStringLiteral("Események"));
    m_time->setGeometry(plat::DluRectToPixels(7, 262, 100, 14));
    m_time->setDisplayFormat(QString::fromLatin1(kTimeFormat));
    m_time->setAccessibleName(QStringLiteral("Esemény időpontja"));
    m_door->setGeometry(plat::DluRectToPixels(110, 262, 160, 14));
    m_door->setAccessibleName(QStringLiteral("Ajtó"));
    m_door->setAccessibleDescription(m_door->accessibleName());
    m_function->setGeometry(plat::DluRectToPixels(273, 262, 160, 14));
    m_function->setAccessibleName(QStringLiteral("Funkció"));
    m_function->setAccessibleDescription(m_function->accessibleName());
    m_onlyWorktime->setGeometry(plat::DluRectToPixels(545, 263, 100, 12));
    m_onlyWorktime->setAccessibleName(m_onlyWorktime->text());
    AddCloseButton();
    RegisterItem(kIdTitle, m_title);
    RegisterItem(kIdEvents, m_events);
    RegisterItem(kIdTime, m_time);
    RegisterItem(kIdDoor, m_door);
    RegisterItem(kIdFunction, m_function);
    RegisterItem(kIdRefresh, m_refresh);
    RegisterItem(kIdAdd, m_add);
    RegisterItem(kIdDelete, m_delete);
    RegisterItem(kIdToggle, m_toggle);
    RegisterItem(kIdApprove, m_approve);
    RegisterItem(kIdOnlyWorktime, m_onlyWorktime);
    setTabOrder(m_events, m_time);
    setTabOrder(m_time, m_door);
    setTabOrder(m_door, m_function);
    setTabOrder(m_function, m_add);
    setTabOrder(m_add, m_refresh);
    setTabOrder(m_refresh, m_delete);
    setTabOrder(m_delete, m_toggle);
    setTabOrder(m_toggle, m_approve);
    setTabOrder(m_approve, m_onlyWorktime);
    // A click re-reads the events from the server with the new filter before redrawing; nothing is
    // filtered locally.
    connect(m_onlyWorktime, &QCheckBox::clicked, this, [this](bool only) {
        m_day.SetOnlyWorktimeEvents(only);
        m_day.Refresh();
        ShowEvents();
    });
    // A double-click copies the row's time and door into the fields used to add a manual event.
    connect(m_events, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { TakeRow(index.row()); });
}

CWorktimeEditDlg::~CWorktimeEditDlg() = default;

void CWorktimeEditDlg::OnInitDialog() {
    // Range is empty when the day text is not a date, and the time edit then keeps its default
    // value.
    if (const std::optional<DayRange>& range = m_day.Range())
        m_time->setDateTime(
            QDateTime::fromString(QString::fromStdString(range->start), QString::fromLatin1(kTimeFormat)));
    m_events->Reset(ListPopupSettings::InEnglish());
    m_events->EnableSorting(true);
    const ListColumnDescription columns[] = {
        {"#", ColumnAlign::Left, 72},
        {Text("report_1_datetime"), ColumnAlign::Left, 112},
        {"[BUS/ID/CH] " + Text("report_1_door"), ColumnAlign::Left, 160},
        {"[ID] " + Text("report_1_event"), ColumnAlign::Left, 200},
        {"[ID] " + Text("report_1_function"), ColumnAlign::Left, 200},
        {Text("report_1_note"), ColumnAlign::Left, 200},
    };
    int index = 0;
    for (const ListColumnDescription& column : columns) {
        // Each column's id is its position, which kTimeColumn and kDoorColumn rely on.
        m_events->InsertColumnWithId(index, column, column.width, index);
        ++index;
    }
    // The choice lists and events are read from the server before the Show methods copy them into
    // the controls.
    m_day.FillChoiceLists();
    ShowChoices();
    m_day.Refresh();
    ShowEvents();
}

void CWorktimeEditDlg::ShowChoices() {
    // The blockers keep clear and addItem from sending selection signals while the boxes are
    // refilled.
    const QSignalBlocker doorBlocker(m_door);
    const QSignalBlocker functionBlocker(m_function);
    m_door->clear();
    for (const ChoiceList::Entry& entry : m_day.Doors().Entries())
        m_door->addItem(QString::fromStdString(entry.text));
    m_function->clear();
    for (const ChoiceList::Entry& entry : m_day.Functions().Entries())
        m_function->addItem(QString::fromStdString(entry.text));
    // The first entry is chosen, or none (-1) when the list is empty. position() in OnCommand then
    // yields nothing, and AddManualEvent refuses the add.
    m_door->setCurrentIndex(m_door->count() > 0 ? 0 : -1);
    m_function->setCurrentIndex(m_function->count() > 0 ? 0 : -1);
}

void CWorktimeEditDlg::ShowEvents() {
    m_events->DeleteAllItems();
    for (const DayEvent& event : m_day.Events()) {
        const std::vector<std::string> cells = DayEventCells(event);
        const int row = m_events->InsertItem(m_events->GetItemCount(), cells[0]);
        for (std::size_t column = 1; column < cells.size(); ++column)
            m_events->SetItemText(row, static_cast<int>(column), cells[column]);
        // The tag holds the event id, so SelectedEventIds finds the right events even after the
        // list has been sorted.
        m_events->SetRowTag(row, event.id);
        // ClassifyDayEvent checks another day first, so an event of another day is marked as
        // changed even when it is disabled or manual.
        switch (ClassifyDayEvent(event, m_day.Day())) {
        case DayEventClass::kOtherDay:
            m_events->SetRowChanged(row);
            break;
        case DayEventClass::kDisabled:
            m_events->SetRowHighlightDark(row);
            break;
        case DayEventClass::kManual:
            m_events->SetRowHighlightGreen(row);
            break;
        case DayEventClass::kPlain:
            break;
        }
    }
    // Refresh can change the validation, so the controls are re-enabled after every redraw.
    UpdateButtons();
}

void CWorktimeEditDlg::UpdateButtons() {
    const bool readOnly = m_day.ReadOnly();
    m_time->setEnabled(!readOnly);
    m_door->setEnabled(!readOnly);
    m_function->setEnabled(!readOnly);
    m_add->setEnabled(m_day.CanAddEvents());
    m_delete->setEnabled(m_day.CanDeleteEvents());
    m_toggle->setEnabled(m_day.CanToggleEvents());
    // The approve button's caption shows whether the day is validated.
    m_approve->setText(QString::fromUtf8(m_day.Validated() ? "Jóváhagyva" : "Jóváhagyás"));
    m_approve->setAccessibleName(m_approve->text());
    m_approve->setEnabled(m_day.CanApprove());
}

std::vector<std::uint32_t> CWorktimeEditDlg::SelectedEventIds() const {
    std::vector<std::uint32_t> ids;
    for (int row : m_events->GetSelectedRows())
        ids.push_back(m_events->GetRowTag(row));
    return ids;
}

void CWorktimeEditDlg::TakeRow(int row) {
    // A double-click outside any row gives an invalid index with row -1, which is ignored here.
    if (row < 0 || row >= m_events->GetItemCount())
        return;
    const QDateTime time = QDateTime::fromString(
        QString::fromStdString(m_events->GetItemText(row, kTimeColumn)), QString::fromLatin1(kTimeFormat));
    // A cell text that does not parse in kTimeFormat leaves the time edit unchanged.
    if (time.isValid())
        m_time->setDateTime(time);
    const QString door = QString::fromStdString(m_events->GetItemText(row, kDoorColumn));
    // The first door entry whose text begins with the cell's text, ignoring case, is chosen. If
    // none matches, the selection stays as it was.
    for (int entry = 0; entry < m_door->count(); ++entry) {
        if (m_door->itemText(entry).startsWith(door, Qt::CaseInsensitive)) {
            m_door->setCurrentIndex(entry);
            break;
        }
    }
}

void CWorktimeEditDlg::OnCommand(int id) {
    // An index of -1 (no selection) becomes nothing, so the day refuses the add rather than
    // reading an entry.
    const auto position = [](const QComboBox* box) -> std::optional<std::size_t> {
        if (box->currentIndex() < 0)
            return std::nullopt;
        return static_cast<std::size_t>(box->currentIndex());
    };
    switch (id) {
    case kIdRefresh:
        m_day.Refresh();
        ShowEvents();
        break;
    case kIdAdd:
        // The list is redrawn only when the day took the event. Delete and toggle redraw in every
        // case.
        if (m_day.AddManualEvent(m_time->dateTime().toString(QString::fromLatin1(kTimeFormat)).toStdString(),
                                 position(m_door), position(m_function)))
            ShowEvents();
        break;
    case kIdDelete:
        m_day.DeleteManualEvents(SelectedEventIds());
        ShowEvents();
        break;
    case kIdToggle:
        m_day.ToggleDisabled(SelectedEventIds());
        ShowEvents();
        break;
    case kIdApprove:
        // Approval changes only the validation, so only the buttons are updated.
        m_day.Approve();
        UpdateButtons();
        break;
    default:
        break;
    }
    // The base panel handles every id after the cases above, including ones matched here.
    CDockedPanel::OnCommand(id);
}

// Confirming does nothing, so Enter does not close the panel.
void CWorktimeEditDlg::OnOK() {}

// Cancel and close both end with the cancel result; the caller reads Day() either way.
void CWorktimeEditDlg::OnCancel() {
    EndDialog(plat::kIdCancel);
}

void CWorktimeEditDlg::OnClose() {
    EndDialog(plat::kIdCancel);
}
