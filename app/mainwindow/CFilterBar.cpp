/*
 * Builds the controls under the main list: period pickers, paging, card learning, per-view buttons
 * and two pop-up check lists. It flows the controls the current view shows into rows anchored at
 * the bar's bottom edge and mirrors their values into the shared CFilterBarState. Every watched
 * change calls Publish, which reads all controls into one FilterBarSnapshot and writes it. A
 * DeferPublishing guard held by the bulk operations turns the changes inside it into one write
 * when the outermost guard ends. The auto-date box is ticked whenever the range is saved and
 * unticked when the operator moves a picker off it.
 */
#include "app/mainwindow/CFilterBar.h"

#include "app/mainwindow/CFlowLayout.h"
#include "app/mainwindow/MainWindowControls.h"
#include "common/CFilterBarState.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "platform/qt/ClockDateTime.h"
#include "platform/qt/IKeyState.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/controls/CDateTimePicker.h"
#include "views/frame/MainListView.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <initializer_list>
#include <utility>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace {

// Height given to every control the Add helpers make; FitCheckBoxesToTexts keeps it as well.
constexpr int kControlHeight = 21;
constexpr int kDropDownItems = 20;
// Taken off the width handed to the flow, so the rows stop this many pixels short of the bar's
// right edge.
constexpr int kScrollBarRoom = 12;
constexpr int kFlowReserve = 192;
// Check rows and reader combo entries keep their door id under this role; TickedDoorIds and
// ReadControls read it back.
constexpr int kDoorIdRole = Qt::UserRole;

// The caption reaches the control as given, decoded as UTF-8; the "<" and ">" captions travel the
// same way.
QString Key(const char* key) {
    return QString::fromUtf8(key);
}

std::string Text(std::string_view key, std::string_view prefix = {}, std::string_view suffix = {}) {
    return g_languageTable.GetText(key, prefix, suffix);
}

// Tests find a control by its object name; assistive tools by its accessible name, given here to the
// controls that have no caption of their own (or only "<" and ">").
template <typename Widget>
Widget* Named(Widget* widget, const char* objectName, const char* accessibleName = nullptr) {
    widget->setObjectName(QString::fromUtf8(objectName));
    if (accessibleName != nullptr)
        widget->setAccessibleName(QString::fromUtf8(accessibleName));
    return widget;
}

// Tolerates null, because the check lists are held through guarded pointers that go null once
// their widgets are deleted.
void Show(QWidget* widget, bool visible = true) {
    if (widget != nullptr)
        widget->setVisible(visible);
}

void ShowAll(std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets)
        Show(widget);
}

// Qt numbers weekdays 1 (Monday) to 7 (Sunday); the % 7 turns Sunday into 0 and leaves Monday to
// Saturday as 1 to 6.
SYSTEMTIME ToSystemTime(const QDateTime& time) {
    SYSTEMTIME result;
    const QDate date = time.date();
    const QTime clock = time.time();
    result.wYear = static_cast<std::uint16_t>(date.year());
    result.wMonth = static_cast<std::uint16_t>(date.month());
    result.wDayOfWeek = static_cast<std::uint16_t>(date.dayOfWeek() % 7);
    result.wDay = static_cast<std::uint16_t>(date.day());
    result.wHour = static_cast<std::uint16_t>(clock.hour());
    result.wMinute = static_cast<std::uint16_t>(clock.minute());
    result.wSecond = static_cast<std::uint16_t>(clock.second());
    result.wMilliseconds = static_cast<std::uint16_t>(clock.msec());
    return result;
}

// Out-of-range fields, such as month 0, give an invalid QDateTime, which SetPeriod checks for.
QDateTime ToDateTime(const SYSTEMTIME& time) {
    return QDateTime(QDate(time.wYear, time.wMonth, time.wDay),
                     QTime(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds));
}

// The leading decimal digits as a number; no digits (as in "ALL") read 0, a number past the int range
// reads the largest int.
int ReadPageNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    int value = 0;
    // from_chars stops at the first non-digit: "  50 " reads 50 after trimming, "12ab" reads 12,
    // "ALL" fails and reads 0, and "99999999999" overflows to INT_MAX.
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (error == std::errc::result_out_of_range)
        return INT_MAX;
    return error == std::errc() ? value : 0;
}

// Only top-level rows that are fully checked count, in list order; a row without a stored id
// contributes 0.
std::vector<std::uint32_t> TickedDoorIds(const QTreeWidget* list) {
    std::vector<std::uint32_t> ids;
    if (list == nullptr)
        return ids;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            ids.push_back(item->data(0, kDoorIdRole).toUInt());
    }
    return ids;
}

} // namespace

// Guards nest: the counter only records how many are open.
CFilterBar::DeferPublishing::DeferPublishing(CFilterBar& bar) : m_bar(bar) {
    ++m_bar.m_deferPublishing;
}

// Only the outermost guard's end publishes, and only if a change was recorded while guards were
// open, so a batch writes at most one snapshot.
CFilterBar::DeferPublishing::~DeferPublishing() {
    if (--m_bar.m_deferPublishing == 0 && m_bar.m_publishPending)
        m_bar.Publish();
}

CFilterBar::CFilterBar(CFilterBarState& state, const QFont& controlFont, const QFont& boldFont,
                       QWidget* parent)
    : QWidget(parent), m_state(state), m_controlFont(controlFont), m_boldFont(boldFont) {
    setObjectName(QStringLiteral("filterBar"));
    setAccessibleName(QStringLiteral("Vezérlők a lista alatt"));
    // The guard outlives creation, wiring, the initial auto tick and show(); the signals they
    // raise publish nothing until the constructor ends.
    const DeferPublishing batch(*this);
    CreateControls();
    WatchControls();
    SaveDateRangeAndCheckAuto();
    // Forced so that the first snapshot is written when the guard ends, even if no watched signal
    // fired.
    m_publishPending = true;
    show();
}

CFilterBar::~CFilterBar() {
    // The lists empty themselves as they go: nothing is published from a bar on its way out.
    ++m_deferPublishing;
    // The lists are children of the bar's parent, not of the bar, so the bar deletes them itself;
    // a list already gone is a null pointer and deleting it does nothing.
    delete m_doorFilterList.data();
    delete m_downloadNodeList.data();
}

void CFilterBar::CreateControls() {
    // Without the event-list right, the door filter and filter buttons start hidden; the ticket
    // buttons also need the tickets right.
    const bool eventList = HasRight(g_viewRights, RightMask::kEventList);
    const bool ticketButtons = eventList && HasRight(g_viewRights, RightMask::kTickets);

    // The order of the Add calls is the order of m_controls, which ControlsInIdOrder returns.
    m_dateFrom = Named(AddPicker(), "dateFromPicker", "Időszak kezdete");
    m_dateTo = Named(AddPicker(), "dateToPicker", "Időszak vége");
    // Each button is also published through its global pointer, which points into this bar for as
    // long as the bar lives.
    m_saveAndReload = g_saveAndReloadButton =
        Named(AddButton("button_saveAndReload", 160, true), "saveAndReloadButton");
    m_autoDate = Named(AddCheckBox("auto", 40), "autoDateCheck");
    m_showDuplicates = Named(AddCheckBox("filter_12_showDuplications", 200), "showDuplicatesCheck");
    m_today = g_todayButton = Named(AddButton("button_today", 50, true), "todayButton");
    m_todayBack = g_todayBackButton = Named(AddButton("<", 21, true), "todayBackButton", "Egy nappal vissza");
    m_todayForward = g_todayForwardButton =
        Named(AddButton(">", 21, true), "todayForwardButton", "Egy nappal előre");
    m_lastClosedMonth = g_lastClosedMonthButton =
        Named(AddButton("button_lastClosedMonth", 160, true), "lastClosedMonthButton");
    m_lastClosedBack = g_lastClosedBackButton =
        Named(AddButton("<", 21, true), "lastClosedBackButton", "Egy hónappal vissza");
    m_lastClosedForward = g_lastClosedForwardButton =
        Named(AddButton(">", 21, true), "lastClosedForwardButton", "Egy hónappal előre");
    m_doorFilter = g_doorFilterButton =
        Named(AddButton("button_doorFilter", 100, eventList), "doorFilterButton");
    m_doorFilterList = Named(AddCheckList(), "doorFilterList", "Ajtószűrő lista");
    m_downloadNodeList = Named(AddCheckList(), "downloadNodeList", "Letöltendő vezérlők");
    m_filter = g_filterButton = Named(AddButton("button_filter", 48, eventList), "filterButton");
    m_openEntrance = g_openEntranceButton =
        Named(AddButton("button_openEntrance", 92, ticketButtons), "openEntranceButton");
    m_openExit = g_openExitButton = Named(AddButton("button_openExit", 92, ticketButtons), "openExitButton");
    m_printTicket = g_printTicketButton =
        Named(AddButton("button_printTicket", 92, ticketButtons), "printTicketButton");
    for (CSkinnedButton* bold : {m_openEntrance, m_openExit, m_printTicket})
        bold->setFont(m_boldFont);
    m_computation = g_computationButton =
        Named(AddButton("button_computation", 65, false), "computationButton");
    m_editRightTemplates = g_editRightTemplatesButton =
        Named(AddButton("button_editRightTemplates", 180, false), "editRightTemplatesButton");
    m_editBusServices = g_editBusServicesButton =
        Named(AddButton("button_editBusServices", 180, false), "editBusServicesButton");
    m_editWorktimeMonthEnds = g_editWorktimeMonthEndsButton =
        Named(AddButton("button_editWorktimeMonthEnds", 180, false), "editWorktimeMonthEndsButton");
    m_downloadUsers = g_downloadUsersButton =
        Named(AddButton("button_downloadUsers", 150, false), "downloadUsersButton");
    m_downloadSelectedUsers = g_downloadSelectedUsersButton =
        Named(AddButton("button_downloadSelectedUsers", 200, false), "downloadSelectedUsersButton");
    m_editNtakPrograms = g_editNtakProgramsButton =
        Named(AddButton("button_editNTAKPrograms", 200, false), "editNtakProgramsButton");
    CreateUsersViewControls();
}

void CFilterBar::CreateUsersViewControls() {
    // The validator allows digits only, up to 10 of them; "9999999999" passes but ReadPageNumber
    // reads it as INT_MAX.
    m_pageStart = Named(AddEdit(QStringLiteral("0"), 66), "pageStartEdit", "Első felhasználó azonosítója");
    m_pageStart->setMaxLength(10);
    m_pageStart->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pageStart));

    m_pageSize = Named(AddCombo(50), "pageSizeCombo", "Sorok száma egy lapon");
    m_pageSize->addItems({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("50"),
                          QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("1000"),
                          QStringLiteral("ALL")});
    // Index 3 is "100". "ALL" reads as page size 0 in the snapshot.
    m_pageSize->setCurrentIndex(3);

    m_cardLearningMode = Named(AddCombo(250), "cardLearningModeCombo", "Kártya feltanítás módja");
    const std::string cardCode = Text("report_10_cardCode");
    // The snapshot reports the entry's index, so this order is the contract: 0 disabled, 1 and 2
    // for the first card code, 3 and 4 for the second, 5 as a new user.
    for (const std::string& mode : {Text("card_learning_disabled", "<", ">"),
                                    Text("card_learning_to_selected", {}, " (" + cardCode + " 1)"),
                                    Text("card_learning_to_selected_then_step", {}, " (" + cardCode + " 1)"),
                                    Text("card_learning_to_selected", {}, " (" + cardCode + " 2)"),
                                    Text("card_learning_to_selected_then_step", {}, " (" + cardCode + " 2)"),
                                    Text("card_learning_as_new_user")})
        m_cardLearningMode->addItem(QString::fromStdString(mode));
    m_cardLearningMode->setCurrentIndex(0);
    m_cardLearningReader = Named(AddCombo(300), "cardLearningReaderCombo", "Feltanító olvasó");

    m_cardLearningCount =
        Named(AddEdit(QStringLiteral("0123456789"), 60), "cardLearningCountEdit", "Feltanított kártyák");
    // Shown for reading only; ShowViewWidgets resets its text to "0" for the users view.
    m_cardLearningCount->setEnabled(false);
    m_cardLearningCount->setAlignment(Qt::AlignCenter);
    // On Linux a combo box is announced by its current entry: the description says what it is, and
    // its drop-down list carries the name too.
    for (QComboBox* combo : {m_pageSize, m_cardLearningMode, m_cardLearningReader}) {
        combo->setAccessibleDescription(combo->accessibleName());
        combo->view()->setAccessibleName(combo->accessibleName());
    }
}

// Buttons start with the visibility passed in; the others built here start hidden.
CSkinnedButton* CFilterBar::AddButton(const char* caption, int width, bool visible) {
    auto* button = new CSkinnedButton(Key(caption), this);
    button->setFont(m_controlFont);
    button->resize(width, kControlHeight);
    button->setVisible(visible);
    m_controls.push_back(button);
    return button;
}

// Pickers start at the current local time and are visible from the start.
QDateTimeEdit* CFilterBar::AddPicker() {
    auto* picker = new CDateTimePicker(plat::CurrentLocalDateTime(), this);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    picker->resize(128, kControlHeight);
    picker->setVisible(true);
    m_controls.push_back(picker);
    return picker;
}

QCheckBox* CFilterBar::AddCheckBox(const char* caption, int width) {
    auto* box = new QCheckBox(Key(caption), this);
    box->setFont(m_controlFont);
    box->resize(width, kControlHeight);
    box->setVisible(true);
    m_controls.push_back(box);
    return box;
}

// Combos and edits start hidden; only ShowViewWidgets shows them.
QComboBox* CFilterBar::AddCombo(int width) {
    auto* combo = new QComboBox(this);
    combo->setFont(m_controlFont);
    combo->setMaxVisibleItems(kDropDownItems);
    combo->resize(width, kControlHeight);
    combo->setVisible(false);
    m_controls.push_back(combo);
    return combo;
}

QTreeWidget* CFilterBar::AddCheckList() {
    // It opens over the list, outside the bar's rows.
    auto* list = new QTreeWidget(parentWidget());
    list->setColumnCount(1);
    list->setHeaderLabels({QString::fromStdString(Text("doorfilter_title"))});
    list->setColumnWidth(0, 284);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->resize(300, 430);
    list->setVisible(false);
    // Listed with the bar's own controls even though they are parented outside it.
    m_controls.push_back(list);
    return list;
}

QLineEdit* CFilterBar::AddEdit(const QString& text, int width) {
    auto* edit = new QLineEdit(text, this);
    edit->setFont(m_controlFont);
    edit->resize(width, kControlHeight);
    edit->setVisible(false);
    m_controls.push_back(edit);
    return edit;
}

void CFilterBar::WatchControls() {
    // Every watched signal leads to a full snapshot write, deferred while a guard is open.
    const auto publish = [this] { Publish(); };
    for (QDateTimeEdit* picker : {m_dateFrom, m_dateTo}) {
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, publish);
        // Typing, the wheel, the arrows and the calendar popup alike: the operator chose a period.
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] {
            // Ranges set by code raise m_settingPickers, so only the operator's edits reach
            // TakePickerReadings. Its unticking of auto emits toggled and so publishes once more.
            if (!m_settingPickers)
                TakePickerReadings();
        });
    }
    for (QCheckBox* box : {m_autoDate, m_showDuplicates})
        connect(box, &QCheckBox::toggled, this, publish);
    connect(m_pageStart, &QLineEdit::textChanged, this, publish);
    for (QComboBox* combo : {m_pageSize, m_cardLearningMode, m_cardLearningReader})
        connect(combo, &QComboBox::currentIndexChanged, this, publish);
    // Row inserts, removals and resets publish too, so the ticked ids in the snapshot follow the
    // lists' contents and not only their check marks.
    for (QTreeWidget* list : {DoorFilterList(), DownloadNodeList()}) {
        connect(list, &QTreeWidget::itemChanged, this, publish);
        const QAbstractItemModel* rows = list->model();
        connect(rows, &QAbstractItemModel::rowsInserted, this, publish);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, publish);
        connect(rows, &QAbstractItemModel::modelReset, this, publish);
    }
}

// Null once the list has been deleted; callers check for that.
QTreeWidget* CFilterBar::DoorFilterList() const {
    return qobject_cast<QTreeWidget*>(m_doorFilterList.data());
}

QTreeWidget* CFilterBar::DownloadNodeList() const {
    return qobject_cast<QTreeWidget*>(m_downloadNodeList.data());
}

// Creation order, as built by the Add helpers.
std::vector<QWidget*> CFilterBar::ControlsInIdOrder() const {
    return m_controls;
}

// Follows the flow's left-to-right order, with the two pop-up lists right after the door filter
// button and the card learning controls last. Lists that are gone drop out with the nulls.
std::vector<QWidget*> CFilterBar::TabOrder() const {
    std::vector<QWidget*> order;
    for (const FlowEntry& entry : ViewWidgetFlow()) {
        order.push_back(entry.widget);
        if (entry.widget == m_doorFilter) {
            order.push_back(m_doorFilterList.data());
            order.push_back(m_downloadNodeList.data());
        }
    }
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_cardLearningMode, m_cardLearningReader, m_cardLearningCount})
        order.push_back(widget);
    std::erase(order, nullptr);
    return order;
}

void CFilterBar::FitCheckBoxesToTexts() {
    // The text's width plus the box's own, or what the style needs if that is more.
    const int textWidth = QFontMetrics(m_showDuplicates->font()).horizontalAdvance(m_showDuplicates->text());
    // Adds 21 pixels for the check box's own indicator to the text width, and never goes below the
    // style's size hint.
    m_showDuplicates->resize(std::max(textWidth + 21, m_showDuplicates->sizeHint().width()), kControlHeight);
    // This style's check mark is wider than the one the sizes were made for: "auto" must stay readable.
    m_autoDate->resize(std::max(m_autoDate->width(), m_autoDate->sizeHint().width()), kControlHeight);
}

std::vector<CFilterBar::FlowEntry> CFilterBar::ViewWidgetFlow() const {
    // The second value is the extra gap after the widget. A 0 keeps the next widget close, which
    // pairs the page start with the page size, the two pickers, and the arrow buttons with their
    // buttons.
    return {{m_saveAndReload, 4},   {m_pageStart, 0},
            {m_pageSize, 4},        {m_dateFrom, 0},
            {m_dateTo, 4},          {m_autoDate, 4},
            {m_today, 4},           {m_todayBack, 0},
            {m_todayForward, 4},    {m_lastClosedMonth, 4},
            {m_lastClosedBack, 0},  {m_lastClosedForward, 4},
            {m_filter, 4},          {m_showDuplicates, 4},
            {m_doorFilter, 4},      {m_openEntrance, 0},
            {m_openExit, 4},        {m_printTicket, 4},
            {m_downloadUsers, 4},   {m_downloadSelectedUsers, 4},
            {m_computation, 4},     {m_editRightTemplates, 4},
            {m_editBusServices, 4}, {m_editWorktimeMonthEnds, 4},
            {m_editNtakPrograms, 4}};
}

int CFilterBar::Layout(int left, int bottom, int width) {
    // The rows are planned above y 0 and shifted into the bar once their height is known.
    CFlowLayout flow(0, 0, width - kScrollBarRoom, kFlowReserve, 2, 4);
    for (const FlowEntry& entry : ViewWidgetFlow())
        flow.Add(entry.widget, entry.extraGap);
    // Records, in the parent's coordinates, where the flow stands after the view widgets and
    // before the card learning controls.
    m_clockMinX = left + flow.CurrentX();
    // The card learning controls join the flow only when their mode combo is shown; otherwise they
    // take no room.
    if (m_cardLearningMode->isVisibleTo(this)) {
        flow.Add(m_cardLearningMode, 4);
        // Shown or not, the reader and the counter keep their room.
        flow.Add(m_cardLearningReader, 4, true);
        flow.Add(m_cardLearningCount, 4, true);
    }
    const int height = flow.TotalHeight();
    // Planned positions move down by the total height, so the last row ends at the bar's bottom
    // edge.
    flow.Shift(0, height);
    // The bar is anchored by its bottom: its top is the given bottom minus the flow's height, and
    // the height is returned to the caller.
    setGeometry(left, bottom - height, width, height);
    // The lists open with their bottom-left corner just above the button; under a hidden button they
    // stay where they are (they are hidden too).
    if (m_doorFilter->isVisibleTo(this)) {
        // pos() plus the planned position gives the button's corner in the parent's coordinates,
        // where the lists live. For a button at parent y 600 and a list 430 high, the list's top
        // goes to 169.
        const QPoint anchor = pos() + flow.PlannedPosition(m_doorFilter);
        for (QWidget* list : {m_doorFilterList.data(), m_downloadNodeList.data()}) {
            if (list != nullptr)
                list->move(anchor.x(), anchor.y() - 1 - list->height());
        }
    }
    return height;
}

void CFilterBar::HideViewWidgets() {
    const DeferPublishing batch(*this);
    for (const FlowEntry& entry : ViewWidgetFlow()) {
        // The save-and-reload button stays up in every view; everything else goes hidden in one
        // batch.
        if (entry.widget != m_saveAndReload)
            Show(entry.widget, false);
    }
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_cardLearningMode, m_cardLearningReader, m_cardLearningCount,
                                         m_doorFilterList.data(), m_downloadNodeList.data()})
        Show(widget, false);
}

// Only shows and sets controls, and never hides them. Controls from a previous view stay up unless
// HideViewWidgets ran first.
void CFilterBar::ShowViewWidgets(int view, bool reloading) {
    const DeferPublishing batch(*this);
    switch (view) {
    case kViewEventList:
        ShowAll(
            {m_autoDate, m_dateFrom, m_dateTo, m_today, m_todayBack, m_todayForward, m_doorFilter, m_filter});
        if (HasRight(g_viewRights, RightMask::kTickets)) {
            for (QWidget* widget : {m_openEntrance, m_openExit, m_printTicket}) {
                Show(widget);
                // The ticket buttons are shown but disabled while the operator has no door group.
                widget->setEnabled(g_operatorDoorGroupId != 0);
            }
        }
        // The event list always starts from now until the end of today, and that range is saved
        // with auto ticked.
        SetEventDateRangeToToday(true);
        SaveDateRangeAndCheckAuto();
        break;
    case kViewUsers:
        ShowAll({m_pageStart, m_pageSize, m_filter, m_showDuplicates, m_cardLearningMode});
        // The download buttons appear only when there are controllers to download to, and every
        // one of them starts ticked.
        if (QTreeWidget* nodes = DownloadNodeList(); nodes != nullptr && nodes->topLevelItemCount() > 0) {
            ShowAll({m_downloadUsers, m_doorFilter, m_downloadSelectedUsers});
            for (int row = 0; row < nodes->topLevelItemCount(); ++row)
                nodes->topLevelItem(row)->setCheckState(0, Qt::Checked);
        }
        // Card learning always starts disabled, on the first reader and with a zero count.
        m_cardLearningMode->setCurrentIndex(0);
        m_cardLearningReader->setCurrentIndex(0);
        m_cardLearningCount->setText(QStringLiteral("0"));
        break;
    case kViewOperators:
        Show(m_filter);
        Show(m_editRightTemplates, HasRight(g_editRights, RightMask::kAdmin));
        Show(m_editBusServices, HasRight(g_editRights, RightMask::kAdmin));
        break;
    case kViewDoorGroups:
        Show(m_editNtakPrograms, HasRight(g_editRights, RightMask::kAdmin));
        break;
    case kViewWorkGroups:
        Show(m_editWorktimeMonthEnds, HasRight(g_editRights, RightMask::kWorkGroups));
        break;
    case kViewDepartments:
    case kViewValidParkingTickets:
        Show(m_filter);
        break;
    case kViewWorktime:
        ShowAll({m_dateFrom, m_dateTo, m_today, m_todayBack, m_todayForward, m_lastClosedMonth,
                 m_lastClosedBack, m_lastClosedForward, m_filter, m_computation});
        // On a reload the worktime view keeps the operator's period; otherwise it gets today from
        // midnight.
        if (!reloading)
            SetEventDateRangeToToday(false);
        break;
    default:
        break;
    }
    // Duplicates can only be shown in the users view; leaving it clears the box.
    if (view != kViewUsers)
        m_showDuplicates->setChecked(false);
}

void CFilterBar::SetDateRange(const QDateTime& from, const QDateTime& to) {
    const DeferPublishing batch(*this);
    // The flag's previous value is restored rather than cleared, so nested calls keep it raised
    // until the outer one ends. The guard turns the two picker changes into a single publish.
    const bool before = std::exchange(m_settingPickers, true);
    m_dateFrom->setDateTime(from);
    m_dateTo->setDateTime(to);
    m_settingPickers = before;
}

void CFilterBar::SetEventDateRangeToToday(bool fromNow) {
    const QDateTime now = plat::CurrentLocalDateTime();
    // At 14:05:33.250 with fromNow, the range becomes 14:05:33 to 23:59:59 of the same day;
    // without fromNow it starts at 00:00:00.
    const QTime start =
        fromNow ? QTime(now.time().hour(), now.time().minute(), now.time().second()) : QTime(0, 0);
    SetDateRange(QDateTime(now.date(), start), QDateTime(now.date(), QTime(23, 59, 59)));
}

// Stores the values TakePickerReadings compares against and ticks auto; ticking it publishes
// through toggled unless a guard is open.
void CFilterBar::SaveDateRangeAndCheckAuto() {
    m_storedDateFrom = ToSystemTime(m_dateFrom->dateTime());
    m_storedDateTo = ToSystemTime(m_dateTo->dateTime());
    m_autoDate->setChecked(true);
}

SYSTEMTIME CFilterBar::PeriodFrom() const {
    return ToSystemTime(m_dateFrom->dateTime());
}

SYSTEMTIME CFilterBar::PeriodTo() const {
    return ToSystemTime(m_dateTo->dateTime());
}

void CFilterBar::SetPeriod(const SYSTEMTIME& from, const SYSTEMTIME& to) {
    const QDateTime first = ToDateTime(from);
    const QDateTime last = ToDateTime(to);
    // A period with an invalid end, such as month 0, is ignored and the pickers keep their range.
    if (first.isValid() && last.isValid())
        SetDateRange(first, last);
}

bool CFilterBar::IsAutoDate() const {
    return m_autoDate->isChecked();
}

void CFilterBar::SetAutoDate(bool ticked) {
    m_autoDate->setChecked(ticked);
}

void CFilterBar::TakePickerReadings() {
    const SYSTEMTIME from = PeriodFrom();
    const SYSTEMTIME to = PeriodTo();
    // Any difference from the stored range, in either picker and down to the millisecond, unticks
    // auto. The new readings then become the reference for the next change.
    if (!(from == m_storedDateFrom) || !(to == m_storedDateTo))
        m_autoDate->setChecked(false);
    m_storedDateFrom = from;
    m_storedDateTo = to;
}

FilterBarSnapshot CFilterBar::RecordFillRequest() {
    const DeferPublishing batch(*this);
    // Normalizes the typed start, so "007" becomes "7" and an empty field "0". The text change
    // publishes only when the guard ends.
    m_pageStart->setText(QString::number(ReadPageNumber(m_pageStart->text())));
    // The modifiers are taken at request time, which lets a held Shift or Ctrl change what the
    // fill does.
    const Qt::KeyboardModifiers held = plat::CurrentKeyState().AsyncModifiers();
    m_shiftHeld = held.testFlag(Qt::ShiftModifier);
    m_ctrlHeld = held.testFlag(Qt::ControlModifier);
    // Forced so that the snapshot carrying the new key flags is written when the guard ends, even
    // if the text did not change.
    m_publishPending = true;
    return ReadControls();
}

QTreeWidgetItem* CFilterBar::AddCheckRow(QTreeWidget* list, const QString& text, std::uint32_t doorId,
                                         bool ticked) {
    // The row gets its check state before it joins the list, so only the list's rowsInserted
    // publishes it, not an itemChanged.
    auto* item = new QTreeWidgetItem({text});
    item->setData(0, kDoorIdRole, doorId);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    list->addTopLevelItem(item);
    return item;
}

FilterBarSnapshot CFilterBar::ReadControls() const {
    FilterBarSnapshot snapshot;
    snapshot.dateFrom = ToSystemTime(m_dateFrom->dateTime());
    snapshot.dateTo = ToSystemTime(m_dateTo->dateTime());
    snapshot.autoDate = m_autoDate->isChecked();
    snapshot.pageStart = ReadPageNumber(m_pageStart->text());
    snapshot.pageSize = ReadPageNumber(m_pageSize->currentText());
    snapshot.showDuplicates = m_showDuplicates->isChecked();
    snapshot.tickedDoorIds = TickedDoorIds(DoorFilterList());
    snapshot.tickedNodeIds = TickedDoorIds(DownloadNodeList());
    // An empty combo has index -1; both indexes are clamped to 0.
    snapshot.cardLearningMode = std::max(m_cardLearningMode->currentIndex(), 0);
    snapshot.cardLearningReader = std::max(m_cardLearningReader->currentIndex(), 0);
    // Reads 0 when the reader combo is empty or its entry carries no door id.
    snapshot.cardLearningReaderDoorId = m_cardLearningReader->currentData(kDoorIdRole).toUInt();
    snapshot.shiftHeld = m_shiftHeld;
    snapshot.ctrlHeld = m_ctrlHeld;
    return snapshot;
}

void CFilterBar::Publish() {
    // While any guard is open the change is only remembered; the outermost guard's end calls back
    // here.
    if (m_deferPublishing > 0) {
        m_publishPending = true;
        return;
    }
    m_publishPending = false;
    m_state.Write(ReadControls());
}
