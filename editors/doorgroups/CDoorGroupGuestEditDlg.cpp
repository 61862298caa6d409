/*
 * Builds and runs the panel of a door group's guest settings: a discount list whose start in
 * minutes is also shown split into days, hours and minutes, a default program, an extra attribute
 * list whose choices are read from the server when a cell editor opens, and a text printed on
 * tickets. LoadGroup reads through DoorGroupGuestSettings::Load and then calls PrepareLists, whose
 * editors and popup entries follow m_loadComplete, so the flag must be set first. Cell edits come
 * back through the lists' edit callbacks to keep the discount columns in step. Every close runs
 * SaveGroup, which gathers the lists, program and text into one set replacement.
 */
#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"

#include "common/CLanguageTable.h"
#include "editors/doorgroups/DoorGroupGuestSettings.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogUnits.h"
#include "ui/controls/PlainLabel.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/SaveFrame.h"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// Being a QPointer, it reads as null once the panel is destroyed.
QPointer<CDoorGroupGuestEditDlg> g_doorGroupGuestEditDlg;

namespace {

constexpr int kSlot = 0;
// The command ids given with each list's edit callback, one per list.
constexpr int kDiscountEditedCommand = 200;
constexpr int kAttributeEditedCommand = 201;
// Taken off the width and height of both lists.
constexpr int kScrollBarRoom = 12;

// Column indexes of the discount list; kDays, kHours and kStayMinutes show the kMinutes value
// split up.
enum DiscountColumn { kMinutes, kDays, kHours, kStayMinutes, kPercent };

QSize PanelSize() {
    return plat::DluRectToPixels(0, 0, 452, 417).size();
}

void AddColumn(CMyListCtrl& list, int index, const std::string& caption, int width, ColumnAlign align) {
    list.InsertColumnWithId(index, {caption, align, width}, width, index);
}

// lower() places the frame under its sibling controls, so it does not cover the controls drawn
// inside its rectangle.
QGroupBox* Group(const QString& caption, const QRect& place, QWidget* parent) {
    auto* group = new QGroupBox(caption, parent);
    group->setGeometry(place);
    group->lower();
    return group;
}

QLabel* Label(const QString& text, const QRect& place, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setGeometry(place);
    return label;
}

// The deletion mark is kept in the row's data bits.
bool IsDeleted(const CMyListCtrl& list, int row) {
    return (list.GetItemData(row) & ROWFLAG_DELETE) != 0;
}

} // namespace

CDoorGroupGuestEditDlg::CDoorGroupGuestEditDlg(QWidget* owner)
    : CRecordPanel(owner, PanelSize()), m_discounts(new CMyListCtrl(this)),
      m_attributes(new CMyListCtrl(this)), m_program(new QComboBox(this)), m_ticketText(new QTextEdit(this)) {
    setWindowTitle(QStringLiteral("Ajtócsoport vendégbeállításai"));
    AddRecordField(kIdRecordId, QStringLiteral("Azonosító:"), plat::DluRectToPixels(7, 7, 34, 12),
                   plat::DluRectToPixels(43, 7, 54, 12));
    AddRecordField(kIdRecordName, QStringLiteral("Név:"), plat::DluRectToPixels(105, 7, 24, 12),
                   plat::DluRectToPixels(131, 7, 200, 12));
    m_discounts->setGeometry(
        plat::DluRectToPixels(7, 25, 438, 110).adjusted(0, 0, -kScrollBarRoom, -kScrollBarRoom));
    m_discounts->setAccessibleName(QStringLiteral("Kedvezmények"));
    RegisterItem(kIdDiscounts, m_discounts);

    Group(QStringLiteral("NTAK"), plat::DluRectToPixels(7, 140, 438, 180), this);
    QLabel* programLabel =
        Label(QStringLiteral("ntak_defaultProgram"), plat::DluRectToPixels(14, 153, 120, 12), this);
    m_program->setGeometry(plat::DluRectToPixels(140, 151, 298, 14));
    programLabel->setBuddy(m_program);
    m_program->setAccessibleName(QStringLiteral("Alapértelmezett NTAK program"));
    m_program->setAccessibleDescription(m_program->accessibleName());
    RegisterItem(kIdProgram, m_program);
    Label(QStringLiteral("ntak_extraAttributes"), plat::DluRectToPixels(14, 170, 200, 12), this);
    m_attributes->setGeometry(
        plat::DluRectToPixels(14, 184, 424, 130).adjusted(0, 0, -kScrollBarRoom, -kScrollBarRoom));
    m_attributes->setAccessibleName(QStringLiteral("NTAK extra attribútumok"));
    RegisterItem(kIdAttributes, m_attributes);

    Group(QStringLiteral("Egyedi információk nyomtatása a jegyre"), plat::DluRectToPixels(7, 325, 438, 85),
          this);
    m_ticketText->setGeometry(plat::DluRectToPixels(14, 337, 424, 66));
    // Only plain text is kept, and Tab moves focus on instead of being typed.
    m_ticketText->setAcceptRichText(false);
    m_ticketText->setTabChangesFocus(true);
    m_ticketText->setAccessibleName(QStringLiteral("Egyedi jegyszöveg"));
    RegisterItem(kIdTicketText, m_ticketText);

    PrepareLists();
    // The callbacks ignore the value they are passed and read the edited cell from the list.
    m_discounts->SetCellEditNotify(kDiscountEditedCommand, [this](int) { OnDiscountEdited(); });
    m_attributes->SetCellEditNotify(kAttributeEditedCommand, [this](int) { OnAttributeEdited(); });
    setTabOrder(Item(kIdRecordId), Item(kIdRecordName));
    setTabOrder(Item(kIdRecordName), m_discounts);
    setTabOrder(m_discounts, m_program);
    setTabOrder(m_program, m_attributes);
    setTabOrder(m_attributes, m_ticketText);
    setTabOrder(m_ticketText, Item(kIdClose));
}

CDoorGroupGuestEditDlg::~CDoorGroupGuestEditDlg() = default;

void CDoorGroupGuestEditDlg::PrepareLists() {
    ListPopupSettings discountPopup = ListPopupSettings::ForPanel("Ajtócsoport");
    // Inserting and marking rows are offered only after a complete load.
    discountPopup.insertEnabled = m_loadComplete;
    discountPopup.markEnabled = m_loadComplete;
    m_discounts->Reset(discountPopup);
    AddColumn(*m_discounts, kMinutes, "Kedvezmény kezdete (perc)", 165, ColumnAlign::Left);
    AddColumn(*m_discounts, kDays, "Nap", 60, ColumnAlign::Right);
    AddColumn(*m_discounts, kHours, "Óra", 50, ColumnAlign::Right);
    AddColumn(*m_discounts, kStayMinutes, "Perc", 50, ColumnAlign::Right);
    AddColumn(*m_discounts, kPercent, "Kedvezmény mértéke (%)", 150, ColumnAlign::Left);
    ListPopupSettings attributePopup = ListPopupSettings::ForPanel("NTAK extra attribútumok");
    attributePopup.insertEnabled = m_loadComplete;
    m_attributes->Reset(attributePopup);
    AddColumn(*m_attributes, 0, g_languageTable.GetText("ntak_extraAttributeType"), 240, ColumnAlign::Left);
    AddColumn(*m_attributes, 1, g_languageTable.GetText("ntak_extraAttributeValue"), 380, ColumnAlign::Left);
    // After a failed load no column of either list can be edited.
    if (!m_loadComplete) {
        m_discounts->SetColumnEditors({ColumnEditor::None()});
        m_attributes->SetColumnEditors({ColumnEditor::None()});
        return;
    }
    // The four time columns take up to 10 digits, the percent up to 3; OnDiscountEdited caps the
    // percent at 100.
    const ColumnEditor digits = ColumnEditor::Text(10, true, false);
    m_discounts->SetColumnEditors({digits, digits, digits, digits, ColumnEditor::Text(3, true, false)});
    // Both attribute columns fill and read their choices through AttributeChoice.
    const auto choices = [this](CMyListCtrl& /*list*/, int row, int column, std::vector<std::string>& items,
                                int choice) { return AttributeChoice(row, column, items, choice); };
    m_attributes->SetColumnEditors({ColumnEditor::Choice(choices), ColumnEditor::Choice(choices)});
}

bool CDoorGroupGuestEditDlg::LoadGroup() {
    m_groupId = plat::LeadingUint32(RecordIdText());
    CServerSqlSession session(g_serverConnection, kSlot);
    CMessageBoxPrompter prompter(this);
    const DoorGroupGuestSettings::Loaded loaded = DoorGroupGuestSettings::Load(session, prompter, m_groupId);
    // Set before PrepareLists, which reads it to choose the popups and editors.
    m_loadComplete = loaded.complete;
    PrepareLists();
    for (const DoorGroupGuestSettings::DiscountRow& discount : loaded.discounts) {
        const int row = m_discounts->InsertItem(m_discounts->GetItemCount(), discount.minutes);
        const DoorGroupGuestSettings::Stay stay =
            DoorGroupGuestSettings::SplitMinutes(plat::LeadingUint32(discount.minutes));
        m_discounts->SetItemText(row, kDays, std::to_string(stay.days));
        m_discounts->SetItemText(row, kHours, std::to_string(stay.hours));
        m_discounts->SetItemText(row, kStayMinutes, std::to_string(stay.minutes));
        m_discounts->SetItemText(row, kPercent, discount.percent);
    }
    m_program->clear();
    for (const ChoiceList::Entry& entry : loaded.programs.Entries())
        m_program->addItem(QString::fromStdString(entry.text));
    // A selected program that is not among the entries shows the first entry.
    m_program->setCurrentIndex(
        static_cast<int>(loaded.programs.IndexOfId(loaded.selectedProgram).value_or(0)));
    for (const DoorGroupGuestSettings::AttributeRow& attribute : loaded.attributes) {
        const int row = m_attributes->InsertItem(m_attributes->GetItemCount(), attribute.type);
        m_attributes->SetItemText(row, 1, attribute.value);
    }
    m_ticketText->setPlainText(QString::fromStdString(loaded.ticketText));
    // Selecting all first makes the centring apply to every paragraph; moving to the start then
    // drops the selection.
    m_ticketText->selectAll();
    m_ticketText->setAlignment(Qt::AlignHCenter);
    m_ticketText->moveCursor(QTextCursor::Start);
    // The load's own text change does not count as an edit.
    m_ticketText->document()->setModified(false);
    // A failed load hides the panel and reports false, after filling it with what was read.
    if (!m_loadComplete)
        hide();
    return m_loadComplete;
}

bool CDoorGroupGuestEditDlg::SaveGroup() {
    if (!m_loadComplete)
        return false;
    DoorGroupGuestSettings::Edited edited;
    for (int row = 0; row < m_discounts->GetItemCount(); ++row) {
        // Deleted discounts are left out; attributes below keep every row with its deletion mark.
        if (!IsDeleted(*m_discounts, row))
            edited.discounts.push_back(
                {m_discounts->GetItemText(row, kMinutes), m_discounts->GetItemText(row, kPercent)});
    }
    // The program id is read from the chosen entry's text.
    edited.programId = ReadIdReference(m_program->currentText().toStdString());
    edited.ticketText = m_ticketText->toPlainText().toStdString();
    for (int row = 0; row < m_attributes->GetItemCount(); ++row)
        edited.attributes.push_back({m_attributes->GetItemText(row, 0), m_attributes->GetItemText(row, 1),
                                     IsDeleted(*m_attributes, row)});
    CServerSqlSession session(g_serverConnection, kSlot);
    CMessageBoxPrompter prompter(this);
    EditorSaveContext context{session, prompter};
    if (!ReplaceSet(context, DoorGroupGuestSettings::Replacement(m_groupId, edited)).stored)
        return false;
    m_discounts->ClearAllRowFlags();
    m_attributes->ClearAllRowFlags();
    return true;
}

bool CDoorGroupGuestEditDlg::SettlePendingEdits() {
    CMessageBoxPrompter prompter(this);
    for (CMyListCtrl* list : {m_discounts, m_attributes}) {
        CListCtrlRows rows(*list);
        if (StopForOpenCellEditor(rows, prompter))
            return false;
    }
    // Every close stores the settings; a panel whose load failed has nothing to store.
    return !m_loadComplete || SaveGroup();
}

void CDoorGroupGuestEditDlg::OnDiscountEdited() {
    const int row = m_discounts->GetEditedRow();
    const int column = m_discounts->GetEditedColumn();
    // A negative row means no cell was edited.
    if (row < 0)
        return;
    const auto cell = [&](int at) { return plat::LeadingUint32(m_discounts->GetItemText(row, at)); };
    // The percent is read from its leading digits, so "150" is rewritten as "100"; lower values
    // are left as typed.
    if (column == kPercent) {
        if (cell(kPercent) > 100)
            m_discounts->SetItemText(row, kPercent, "100");
        return;
    }
    // An edit of the minutes column takes that value; an edit of days, hours or minutes joins the
    // three. All four cells are then rewritten from the result, so "90x" in the minutes column
    // becomes "90".
    const std::uint32_t minutes =
        column == kMinutes ? cell(kMinutes)
                           : DoorGroupGuestSettings::JoinStay(cell(kDays), cell(kHours), cell(kStayMinutes));
    const DoorGroupGuestSettings::Stay stay = DoorGroupGuestSettings::SplitMinutes(minutes);
    m_discounts->SetItemText(row, kMinutes, std::to_string(minutes));
    m_discounts->SetItemText(row, kDays, std::to_string(stay.days));
    m_discounts->SetItemText(row, kHours, std::to_string(stay.hours));
    m_discounts->SetItemText(row, kStayMinutes, std::to_string(stay.minutes));
}

void CDoorGroupGuestEditDlg::OnAttributeEdited() {
    const int row = m_attributes->GetEditedRow();
    // A new type clears the value, since the value's choices are read for the row's type.
    if (row >= 0 && m_attributes->GetEditedColumn() == 0)
        m_attributes->SetItemText(row, 1, "");
}

// Called in two ways: with a negative choice when an editor opens, to read fresh choices into
// items; with a chosen index, to give that choice's text from the cached list. An empty cache
// gives an empty text.
std::string CDoorGroupGuestEditDlg::AttributeChoice(int row, int column, std::vector<std::string>& items,
                                                    int choice) {
    if (choice >= 0) {
        if (m_attributeChoices.empty())
            return {};
        // An index past the end gives the last entry: with 5 entries, choice 9 gives entry 4.
        return m_attributeChoices[std::min(static_cast<std::size_t>(choice), m_attributeChoices.size() - 1)];
    }
    std::vector<std::uint32_t> held;
    // The edited row's own type is among the held ids, read as each row's id reference.
    for (int other = 0; other < m_attributes->GetItemCount(); ++other)
        held.push_back(ReadIdReference(m_attributes->GetItemText(other, 0)));
    CServerSqlSession session(g_serverConnection, kSlot);
    CMessageBoxPrompter prompter(this);
    m_attributeChoices = DoorGroupGuestSettings::AttributeChoices(session, prompter, column,
                                                                  m_attributes->GetItemText(row, 0), held);
    items = m_attributeChoices;
    return {};
}
