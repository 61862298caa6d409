/*
 * Builds and runs the modal bus services editor around one list control. OnInitDialog translates
 * the window, sets up seven columns with their cell editors and fills the rows from
 * LoadBusServices. OnCellEdited recomputes the card code and both halves after any of the three
 * card cells changes. OnClose asks about pending edits and settles them through SettleFlaggedList.
 * It ends with OK only when edits were stored. Loading and saving both go through the member
 * session on slot 0.
 */
#include "editors/busservices/CBusServicesDlg.h"

#include "common/CLanguageTable.h"
#include "common/SafeFormat.h"
#include "editors/busservices/BusServices.h"
#include "editors/frame/FlaggedListSettling.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogUnits.h"
#include "ui/LanguageTranslation.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/CellTexts.h"

#include <QPainter>

namespace {

constexpr int kSlot = 0;
// The list gives up this many pixels of width and height to its painted scroll bars.
constexpr int kScrollBarRoom = 12;
// Command id the list reports with each finished cell edit; routed to OnCellEdited.
constexpr int kCellEditedCommand = 200;
// Editor lengths: 10 digits hold any 32-bit card code (up to 4294967295), and 5 digits hold any
// 16-bit half (up to 65535).
constexpr int kTextLength = 256;
constexpr int kNumberLength = 10;
constexpr int kHalfLength = 5;

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

} // namespace

CBusServicesDlg::CBusServicesDlg(QWidget* parent)
    : plat::DialogBase(parent), m_session(g_serverConnection, kSlot), m_prompter(this),
      m_list(new CMyListCtrl(this)) {
    setWindowTitle(QStringLiteral("dialog_busServices"));
    setFixedSize(plat::DluRectToPixels(0, 0, 581, 182).size());
    m_list->setGeometry(
        plat::DluRectToPixels(7, 7, 567, 168).adjusted(0, 0, -kScrollBarRoom, -kScrollBarRoom));
    m_list->setAccessibleName(QStringLiteral("Buszjáratok"));
    RegisterItem(kIdList, m_list);
    // The notify argument is ignored; OnCellEdited asks the list for the edited row and column.
    m_list->SetCellEditNotify(kCellEditedCommand, [this](int) { OnCellEdited(); });
}

CBusServicesDlg::~CBusServicesDlg() = default;

void CBusServicesDlg::OnInitDialog() {
    TranslateWindow(g_languageTable, this);
    ListPopupSettings popup = ListPopupSettings::ForView(Text, "dialog_busServices", true);
    m_list->Reset(popup);
    const ListColumnDescription columns[] = {
        {Text("report_10_identifier"), ColumnAlign::Left, 70},
        {Text("report_10_name"), ColumnAlign::Left, 135},
        {Text("report_12_capacity"), ColumnAlign::Left, 100},
        {Text("report_10_note"), ColumnAlign::Left, 300},
        {Text("report_10_cardCode"), ColumnAlign::Left, 105},
        {"16..31bit", ColumnAlign::Left, 60},
        {"0..15bit", ColumnAlign::Left, 60},
    };
    int index = 0;
    for (const ListColumnDescription& column : columns) {
        // Each column's id equals its position, so the kBus…Column constants address both.
        m_list->InsertColumnWithId(index, column, column.width, index);
        ++index;
    }
    // One editor per column, in column order: the id column has none, the text columns take up to
    // 256 characters and the number columns 10 or 5.
    m_list->SetColumnEditors(
        {ColumnEditor::None(), ColumnEditor::Text(kTextLength, false, false),
         ColumnEditor::Text(kNumberLength, true, false), ColumnEditor::Text(kTextLength, false, false),
         ColumnEditor::Text(kNumberLength, true, false), ColumnEditor::Text(kHalfLength, true, false),
         ColumnEditor::Text(kHalfLength, true, false)});
    for (const BusService& service : LoadBusServices(m_session)) {
        const std::vector<std::string> cells = BusServiceCells(service);
        // Each service is appended as a row: the id cell first, then columns 1 to 6.
        const int row = m_list->InsertItem(m_list->GetItemCount(), cells[0]);
        for (std::size_t column = 1; column < cells.size(); ++column)
            m_list->SetItemText(row, static_cast<int>(column), cells[column]);
    }
}

void CBusServicesDlg::OnCellEdited() {
    const int row = m_list->GetEditedRow();
    const int column = m_list->GetEditedColumn();
    // A negative row means no cell is being edited, so nothing is changed.
    if (row < 0)
        return;
    const std::optional<std::uint32_t> cardCode = CardCodeAfterEdit(
        column, m_list->GetItemText(row, kBusCardCodeColumn), m_list->GetItemText(row, column));
    // Edits in the name, capacity or note columns give no card code and leave the row as it is.
    if (!cardCode)
        return;
    // All three card cells are rewritten together. A high half of 7 typed over 196612 writes
    // 458756, 7 and 4.
    m_list->SetItemText(row, kBusCardCodeColumn, std::to_string(*cardCode));
    m_list->SetItemText(row, kBusHighHalfColumn, std::to_string(*cardCode >> 16));
    m_list->SetItemText(row, kBusLowHalfColumn, std::to_string(*cardCode & 0xFFFFu));
}

void CBusServicesDlg::OnClose() {
    CListCtrlRows rows(*m_list);
    EditorSaveContext context{m_session, m_prompter};
    ListSettlingAsk ask;
    // The save question is filled with the number of changed rows and the number of marked rows.
    ask.question = FormatText(Text("message_saveChanges"), {static_cast<unsigned>(rows.ChangedCount()),
                                                            static_cast<unsigned>(rows.MarkedCount())});
    ask.notice = false;
    const ListSettling settling =
        SettleFlaggedList(context, rows, BusServiceStatements(), ask, [this](const StoredRowChange& change) {
            if (change.kind == RowChangeKind::kDelete || change.kind == RowChangeKind::kForget)
                m_list->DeleteItem(change.row);
            else if (change.kind == RowChangeKind::kInsert)
                m_list->SetItemText(change.row, kBusIdColumn, IdText(change.newId));
        });
    switch (settling) {
    case ListSettling::kStored:
        // OK tells the caller of RunBusServicesEditor that services were stored.
        EndDialog(plat::kIdOk);
        break;
    case ListSettling::kNothingPending:
    case ListSettling::kDropped:
        // Nothing to save, or dropped edits, end with Cancel, so the caller has nothing new to
        // read.
        EndDialog(plat::kIdCancel);
        break;
    case ListSettling::kKept:
        // A refused statement or a lost link: the box was shown, the edits stay for another try.
        break;
    }
}

void CBusServicesDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    CDockedPanel::PaintPanelBackground(painter, size());
}
