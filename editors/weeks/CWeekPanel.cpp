/*
 * Implements the week editor shared by the derived panels. It shows the record fields, a year
 * edit, a week slider with previous and next buttons, copy and paste, and seven day rows with
 * their labels. Year and slider changes go through m_navigation.Request and are applied as posted
 * calls. A kLoad step loads the stored week. Any other step puts the controls back on the stored
 * week and settles its pending edits with SaveWeek. LoadWeek reads rows through the derived
 * ReadWeek and makes the list editable only for a complete week. SaveWeek stores through
 * SettleWeekEdits with the derived WeekReplacement. Copy and paste carry only the rule cells.
 */
#include "editors/weeks/CWeekPanel.h"

#include "common/DateTime.h"
#include "editors/frame/EditorMessages.h"
#include "editors/weeks/WeekCells.h"
#include "editors/weeks/WeekSaving.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogUnits.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/controls/PlainLabel.h"
#include "ui/list/CMyHeaderCtrl.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/SaveFrame.h"

#include <algorithm>
#include <string>

#include <QAbstractButton>
#include <QDateEdit>
#include <QLabel>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// A minimum width; DateColumnWidth widens it to the sample date.
constexpr int kDateColumnWidth = 71;
constexpr const char* kDateCaption = "Dátum";
// The list gives up this much of its width and height to its painted scroll bars.
constexpr int kWeekListScrollBarRoom = 12;
// The command id given to SetCellEditNotify; the callback ignores the value passed to it.
constexpr int kCellEditedCommand = 1;
// Monday first, one label per day row in the list's row order.
constexpr const char* kDayNames[kDaysInWeek] = {
    "Hétfő:", "Kedd:", "Szerda:", "Csütörtök:", "Péntek:", "Szombat:", "Vasárnap:"};

// 458 by 170 dialog units; BuildControls sizes the list from the same figures.
QSize WeekPanelSize() {
    return plat::DluRectToPixels(0, 0, 458, 170).size();
}

// Navigation starts in the current local year.
int CurrentYear() {
    SYSTEMTIME now;
    GetLocalDateTime(now);
    return now.wYear;
}

CSkinnedButton* AddButton(CDockedPanel& panel, int id, const QString& caption, const QString& name,
                          const QRect& place) {
    auto* button = new CSkinnedButton(caption, &panel);
    button->setGeometry(place);
    button->setAccessibleName(name);
    // Registered so that Item and ItemAs can find the button by id.
    panel.RegisterItem(id, button);
    return button;
}

} // namespace

// Only the list is created here; the derived constructor calls BuildControls.
CWeekPanel::CWeekPanel(QWidget* owner, int ruleCells, std::string reportTitle)
    : CRecordPanel(owner, WeekPanelSize()), m_ruleCells(ruleCells), m_reportTitle(std::move(reportTitle)),
      m_list(new CMyListCtrl(this)), m_navigation(CurrentYear()) {}

CWeekPanel::~CWeekPanel() = default;

QLabel* CWeekPanel::AddStaticText(const QString& text, const QRect& place) {
    auto* label = new PlainLabel(text, this);
    label->setGeometry(place);
    PaintAsStatic(label);
    return label;
}

void CWeekPanel::BuildControls() {
    AddRecordField(kIdRecordId, QStringLiteral("Azonosító:"), plat::DluRectToPixels(7, 7, 34, 12),
                   plat::DluRectToPixels(43, 7, 54, 12));
    AddRecordField(kIdRecordName, QStringLiteral("Név:"), plat::DluRectToPixels(101, 7, 24, 12),
                   plat::DluRectToPixels(127, 7, 240, 12));

    AddStaticText(QStringLiteral("Év:"), plat::DluRectToPixels(7, 25, 16, 12));
    // Only year() of this date edit is ever read.
    m_year = new QDateEdit(QDate::currentDate(), this);
    m_year->setDisplayFormat(QStringLiteral("yyyy"));
    m_year->setGeometry(plat::DluRectToPixels(25, 24, 38, 13));
    m_year->setAccessibleName(QStringLiteral("Év"));
    RegisterItem(kIdYear, m_year);
    AddStaticText(QStringLiteral("Hét:"), plat::DluRectToPixels(69, 25, 18, 12));
    // Shows the week that is loaded, set by ApplyNavigation and ShowWeekOnSlider.
    m_weekLabel = AddStaticText(QStringLiteral("0."), plat::DluRectToPixels(88, 25, 14, 12));
    m_weekLabel->setAccessibleName(QStringLiteral("Betöltött hét"));
    RegisterItem(kIdWeekLabel, m_weekLabel);
    AddButton(*this, kIdPreviousWeek, QStringLiteral("<"), QStringLiteral("Előző hét"),
              plat::DluRectToPixels(104, 24, 14, 13));
    AddButton(*this, kIdNextWeek, QStringLiteral(">"), QStringLiteral("Következő hét"),
              plat::DluRectToPixels(120, 24, 14, 13));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(kFirstWeek, kLastWeek);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setPageStep(1);
    // A drag loads the week it is let go on, not every week it passes.
    m_slider->setTracking(false);
    m_slider->setGeometry(plat::DluRectToPixels(136, 22, 150, 17));
    m_slider->setAccessibleName(QStringLiteral("Hét"));
    RegisterItem(kIdWeekSlider, m_slider);
    AddButton(*this, kIdCopyWeek, QStringLiteral("Másolás"), QStringLiteral("Hét másolása"),
              plat::DluRectToPixels(290, 24, 44, 13));
    AddButton(*this, kIdPasteWeek, QStringLiteral("Beillesztés"), QStringLiteral("Beillesztés"),
              plat::DluRectToPixels(336, 24, 44, 13))
        ->setEnabled(false);
    AddButton(*this, kIdPasteYear, QStringLiteral("Beillesztés egész évre"),
              QStringLiteral("Beillesztés egész évre"), plat::DluRectToPixels(382, 24, 70, 13))
        ->setEnabled(false);

    const QRect listPlace =
        plat::DluRectToPixels(kListLeftDlu, kListTopDlu, 458 - kListLeftDlu - 7, 170 - kListTopDlu - 7);
    // The list gives up the scroll bar room on both axes.
    m_list->setGeometry(listPlace.adjusted(0, 0, -kWeekListScrollBarRoom, -kWeekListScrollBarRoom));
    m_list->setAccessibleName(QStringLiteral("A hét napjai"));
    RegisterItem(kIdList, m_list);
    for (int day = 0; day < kDaysInWeek; ++day) {
        m_dayLabels[static_cast<std::size_t>(day)] =
            AddStaticText(QString::fromUtf8(kDayNames[day]), QRect());
        m_dayLabels[static_cast<std::size_t>(day)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The list stays read-only until a week is loaded in full.
    PrepareList(false);
    PlaceDayLabels();

    connect(m_year, &QDateEdit::dateChanged, this, [this] { OnNavigationRequest(); });
    connect(m_slider, &QSlider::valueChanged, this, [this] { OnNavigationRequest(); });
    connect(ItemAs<QAbstractButton>(kIdPreviousWeek), &QAbstractButton::clicked, this,
            [this] { m_slider->setValue(WeekNavigation::PreviousWeek(m_slider->value())); });
    connect(ItemAs<QAbstractButton>(kIdNextWeek), &QAbstractButton::clicked, this,
            [this] { m_slider->setValue(WeekNavigation::NextWeek(m_slider->value())); });
    connect(ItemAs<QAbstractButton>(kIdCopyWeek), &QAbstractButton::clicked, this, [this] { CopyWeek(); });
    connect(ItemAs<QAbstractButton>(kIdPasteWeek), &QAbstractButton::clicked, this, [this] { PasteWeek(); });
    connect(ItemAs<QAbstractButton>(kIdPasteYear), &QAbstractButton::clicked, this, [this] {
        std::vector<int> weeks;
        for (int week = kFirstWeek; week <= kLastWeek; ++week)
            weeks.push_back(week);
        // Every week from kFirstWeek to kLastWeek, in order.
        PasteIntoWeeks(weeks);
    });
    MakeResizable();
    // Recorded after MakeResizable, so resizeEvent grows the list by exactly the panel's growth.
    m_builtSize = size();
    m_builtListSize = m_list->size();
}

void CWeekPanel::PrepareList(bool editable) {
    // Reset drops the columns, so every prepare rebuilds the date column and then the rule
    // columns.
    m_list->Reset(ListPopupSettings::ForPanel(m_reportTitle));
    m_list->EnableSorting(false);
    const int dateWidth = DateColumnWidth(kDateColumnWidth);
    m_list->InsertColumnWithId(0, {kDateCaption, ColumnAlign::Left, dateWidth}, dateWidth, kDateColumn);
    InsertRuleColumns();
    if (editable) {
        m_list->SetColumnEditors(RuleEditors());
        // Editors and the edit notification exist only for an editable list.
        m_list->SetCellEditNotify(kCellEditedCommand, [this](int) { OnCellEdited(); });
    }
}

int CWeekPanel::DateColumnWidth(int specified) const {
    // The date of the row being edited must read whole in the program's font.
    return std::max(specified, m_list->ColumnWidthForTexts(kDateCaption, {"0000-00-00"}));
}

int CWeekPanel::TimeColumnWidth(int specified, const std::string& caption) const {
    return std::max(specified, m_list->ColumnWidthForTexts(caption, {"00:00"}));
}

void CWeekPanel::OnCellEdited() {
    const int column = m_list->GetEditedColumn();
    // Columns with no time kind, the date and the choice columns, accept any edit.
    const std::optional<TimeCellKind> kind = TimeKind(column);
    if (!kind)
        return;
    const std::string typed = m_list->GetItemText(m_list->GetEditedRow(), column);
    if (IsTimeCellText(typed, *kind))
        return;
    // The edit is undone before the message, so the cell already shows its old text.
    m_list->UndoCellEdit();
    CMessageBoxPrompter(this).Inform(TimeCellRefusedText(typed), false);
}

void CWeekPanel::PlaceDayLabels() {
    // Beside each row of the list, below its header.
    const int header = m_list->GetHeaderCtrl() != nullptr ? m_list->GetHeaderCtrl()->height() : 0;
    // Each label takes one row's height, so all rows are assumed equally high.
    const int rowHeight = m_list->RowHeight();
    const int left = plat::DluToPixelsX(4);
    // The labels fill the room left of the list, 4 pixels short of it.
    const int width = m_list->x() - left - 4;
    for (int day = 0; day < kDaysInWeek; ++day)
        m_dayLabels[static_cast<std::size_t>(day)]->setGeometry(left, m_list->y() + header + day * rowHeight,
                                                                width, rowHeight);
}

WeekNavigation::Week CWeekPanel::ShownWeek() const {
    // The year comes from the date edit and the week from the slider.
    return {m_year->date().year(), m_slider->value()};
}

void CWeekPanel::Reload() {
    // The shown week is requested with no pending edits and applied at once, not posted.
    ApplyNavigation(m_navigation.Request(ShownWeek(), false));
}

bool CWeekPanel::LoadRecord() {
    // A hidden panel holds no edits: closing it settled them. Should any be left, they belong to the
    // group loaded before and are dropped rather than stored under this one.
    m_list->ClearAllRowFlags();
    Reload();
    return true;
}

void CWeekPanel::OnNavigationRequest() {
    // Both changed and marked rows count as pending edits.
    const bool pending = m_list->GetChangedRowCount() + m_list->GetMarkedRowCount() > 0;
    const WeekNavigation::Step step = m_navigation.Request(ShownWeek(), pending);
    // After the control has finished its change, as a posted command.
    QMetaObject::invokeMethod(
        this, [this, step] { ApplyNavigation(step); }, Qt::QueuedConnection);
}

void CWeekPanel::ApplyNavigation(WeekNavigation::Step step) {
    const WeekNavigation::Week stored = m_navigation.Stored();
    // A load updates the week label and rereads the choices.
    if (step == WeekNavigation::Step::kLoad) {
        m_weekLabel->setText(QString::number(stored.week));
        LoadWeek(true);
        return;
    }
    // The move is undone whatever the operator answers.
    {
        // The blockers keep the revert from raising OnNavigationRequest again.
        const QSignalBlocker blockYear(m_year);
        const QSignalBlocker blockSlider(m_slider);
        // Adding the difference in years puts the stored year back and keeps the edit's month and
        // day.
        m_year->setDate(m_year->date().addYears(stored.year - m_year->date().year()));
        m_slider->setValue(stored.week);
    }
    // Not silent: the operator is asked about the pending edits of the stored week, which is still
    // the one loaded.
    SaveWeek(false);
}

void CWeekPanel::ShowWeekOnSlider(int week) {
    {
        // Blocked, so a move made by PasteIntoWeeks posts no navigation.
        const QSignalBlocker blockSlider(m_slider);
        m_slider->setValue(week);
    }
    // The step is dropped; LoadWeek, called next by PasteIntoWeeks, reads m_navigation.Stored().
    m_navigation.Request(ShownWeek(), false);
    m_weekLabel->setText(QString::number(week));
}

bool CWeekPanel::LoadWeek(bool reloadChoices) {
    // The list is emptied and left read-only before reading, so a failed load leaves nothing that
    // SaveWeek would store.
    m_list->DeleteAllItems();
    m_loadComplete = false;
    PrepareList(false);
    const std::uint32_t groupId = plat::LeadingUint32(RecordIdText());
    const WeekNavigation::Week stored = m_navigation.Stored();
    CServerSqlSession session(g_serverConnection, kSlot);
    CMessageBoxPrompter prompter(this);
    if (!OpenEditorSession(session, prompter))
        return false;
    // Closes the session on every return below.
    const SqlSessionCloser closer(session);
    const WeekRows week =
        ReadWeek(session, prompter, groupId, WeekDayTexts(stored.year, stored.week), reloadChoices);
    // SaveWeek stores under this id, even if the record field changes later.
    m_loadedGroupId = groupId;
    PrepareList(week.complete);
    for (const WeekRows::Day& day : week.days) {
        // The first cell is the date; the rule cells fill columns 1 onward.
        const int row = m_list->InsertItem(m_list->GetItemCount(), day.date);
        for (std::size_t cell = 0; cell < day.cells.size(); ++cell)
            m_list->SetItemText(row, static_cast<int>(cell) + 1, day.cells[cell]);
    }
    m_loadComplete = week.complete;
    // The holidays only colour the labels: the week stays storable when they fail.
    return week.complete && ReadAfterWeek(session, prompter);
}

bool CWeekPanel::SaveWeek(bool silent) {
    CListCtrlRows rows(*m_list);
    CMessageBoxPrompter prompter(this);
    // A cell editor still open stops the save.
    if (StopForOpenCellEditor(rows, prompter))
        return false;
    // A week read in part is never stored over the whole stored week.
    if (!m_loadComplete || rows.RowCount() != kDaysInWeek) {
        // The flags are dropped, so the edits of a partly read week are discarded and true is
        // returned.
        m_list->ClearAllRowFlags();
        return true;
    }
    CServerSqlSession session(g_serverConnection, kSlot);
    EditorSaveContext context{session, prompter};
    // The group that was loaded, not the one the record field now shows.
    const std::uint32_t groupId = m_loadedGroupId;
    // The replacement is built only when SettleWeekEdits calls the lambda, while rows is still
    // alive.
    return SettleWeekEdits(context, rows, silent,
                           [this, groupId, &rows] { return WeekReplacement(groupId, rows); });
}

void CWeekPanel::CopyWeek() {
    // Only columns 1 to m_ruleCells are copied, never the date.
    m_copied.clear();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 1; column <= m_ruleCells; ++column)
            cells.push_back(m_list->GetItemText(row, column));
        m_copied.push_back(std::move(cells));
    }
    // Item may return null, so each button is checked.
    for (const int id : {kIdPasteWeek, kIdPasteYear}) {
        if (QWidget* button = Item(id))
            button->setEnabled(true);
    }
    // A hook for the derived panel after each copy.
    OnWeekCopied();
}

void CWeekPanel::PasteWeek() {
    // A partly read week takes no paste, so SaveWeek will not store it.
    if (!m_loadComplete)
        return;
    // Copied rows beyond the list are ignored, and list rows without a copied row keep their
    // cells.
    const int rows = std::min(m_list->GetItemCount(), static_cast<int>(m_copied.size()));
    for (int row = 0; row < rows; ++row) {
        const std::vector<std::string>& cells = m_copied[static_cast<std::size_t>(row)];
        for (std::size_t cell = 0; cell < cells.size(); ++cell)
            m_list->SetItemText(row, static_cast<int>(cell) + 1, cells[cell]);
        // Marked changed so that the save writes the row.
        m_list->SetRowChanged(row);
    }
}

void CWeekPanel::PasteIntoWeeks(const std::vector<int>& weeks) {
    // Nothing copied means nothing is pasted.
    if (!HasCopiedWeek())
        return;
    for (const int week : weeks) {
        // The following LoadWeek(false) keeps the choices read at the last normal load.
        ShowWeekOnSlider(week);
        // A week that failed has shown why; the others go on.
        LoadWeek(false);
        // After a failed load this does nothing, and SaveWeek(true) only clears flags.
        PasteWeek();
        // Each week is saved silently, so only failures ask the operator.
        SaveWeek(true);
    }
}

void CWeekPanel::resizeEvent(QResizeEvent* event) {
    CRecordPanel::resizeEvent(event);
    // m_builtSize is invalid until BuildControls has finished, so an earlier resize leaves the
    // list alone.
    if (m_builtSize.isValid())
        m_list->resize(m_builtListSize + (event->size() - m_builtSize));
}
