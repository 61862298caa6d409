/*
 * Builds and runs the door group editor panel: a rule list with one row per door, a list of
 * available groups, an ordered member list of subgroups, and a box that copies another group's
 * settings. LoadGroup empties every control, reads through DoorGroupRules::Load on slot 0 and
 * refills them; rule editors and subgroup double clicks work only after a complete load. Double
 * clicks on the two subgroup lists are caught by the event filter, applied to m_subgroups and
 * redrawn in full by ShowSubgroups. SaveGroup reads the including groups and hands one set
 * replacement to ReplaceSet. ArrangeControls lays the lists out on every resize from the rule
 * list's built position.
 */
#include "editors/doorgroups/CDoorGroupEditDlg.h"

#include "common/CLanguageTable.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogUnits.h"
#include "ui/controls/PlainLabel.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/SaveFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

// Being a QPointer, it reads as null once the panel is destroyed.
QPointer<CDoorGroupEditDlg> g_doorGroupEditDlg;

namespace {

// The server connection slot of every session this panel opens.
constexpr int kSlot = 0;
// Each list gives up this much of its width and height to its painted scroll bars.
constexpr int kScrollBarRoom = 16;
// Always entry 0 of the load-from box; OnLoadFromChosen ignores index 0, so choosing the prompt
// loads nothing.
constexpr const char* kLoadFromPrompt = "[ Válasszon ajtócsoportot a betöltéshez! ]";
// The captions of the member list's first two columns and the text of those cells in every member
// row; a double click on them moves the member.
constexpr const char* kUp = "Fel";
constexpr const char* kDown = "Le";

struct RuleColumn {
    const char* caption;
    int width;
};
// The captions of the alcohol and package test columns are language texts.
constexpr RuleColumn kRuleColumns[kRuleColumnCount] = {{"[BUS/ID/CH] Ajtó", 300},
                                                       {"[OR/AND] Hozzáférési mód", 200},
                                                       {"[ID] Időzóna", 200},
                                                       {"Funkciókód", 200},
                                                       {"[BUS/ID] Relé panel", 300},
                                                       {"Relé maszk [1..16]", 120},
                                                       {"report_13_alcoholTestPercent", 140},
                                                       {"report_13_packageTestPercent", 140},
                                                       {"2 kártya ÉS kapcsolat (mp)", 150}};
// Per column, by the same index as kRuleColumns: true when the caption is a language key to look
// up instead of text shown as written.
constexpr bool kLanguageCaption[kRuleColumnCount] = {false, false, false, false, false,
                                                     false, true,  true,  true};

// The built panel size in pixels, from 622 by 324 dialog units; the constructor also makes it the
// smallest size.
QSize PanelSize() {
    return plat::DluRectToPixels(0, 0, 622, 324).size();
}

void AddColumn(CMyListCtrl& list, int index, const std::string& caption, int width) {
    // The column's id is its index, so later calls can refer to columns by position.
    list.InsertColumnWithId(index, {caption, ColumnAlign::Left, width}, width, index);
}

// One editor per rule column, by kRuleColumns' index: the door column is not edited, access mode,
// timezone, function code and relay panel are choices, the relay mask is a text of up to 16
// characters and the last three texts of up to 3.
std::vector<ColumnEditor> RuleEditors(const DoorRuleChoices& choices) {
    return {ColumnEditor::None(),
            ColumnEditor::Choice(DoorGroupAccessModes()),
            ColumnEditor::Choice(choices.timezones.Texts()),
            ColumnEditor::Choice(choices.functionCodes.Texts()),
            ColumnEditor::Choice(choices.relayPanels.Texts()),
            ColumnEditor::Text(16, true, false),
            ColumnEditor::Text(3, true, false),
            ColumnEditor::Text(3, true, false),
            ColumnEditor::Text(3, true, false)};
}

} // namespace

CDoorGroupEditDlg::CDoorGroupEditDlg(QWidget* owner)
    : CRecordPanel(owner, PanelSize()), m_loadFrom(new QComboBox(this)), m_rules(new CMyListCtrl(this)),
      m_available(new CMyListCtrl(this)), m_members(new CMyListCtrl(this)) {
    setWindowTitle(QStringLiteral("Ajtócsoport szerkesztése"));
    AddRecordField(kIdRecordId, QStringLiteral("Azonosító:"), plat::DluRectToPixels(7, 7, 34, 12),
                   plat::DluRectToPixels(43, 7, 54, 12));
    AddRecordField(kIdRecordName, QStringLiteral("Név:"), plat::DluRectToPixels(105, 7, 24, 12),
                   plat::DluRectToPixels(131, 7, 160, 12));
    auto* loadFromLabel = new PlainLabel(QStringLiteral("Másik ajtócsoport adatainak betöltése:"), this);
    loadFromLabel->setGeometry(plat::DluRectToPixels(300, 7, 130, 12));
    loadFromLabel->setBuddy(m_loadFrom);
    PaintAsStatic(loadFromLabel);
    m_loadFrom->setGeometry(plat::DluRectToPixels(432, 6, 170, 14));
    m_loadFrom->setAccessibleName(QStringLiteral("Másik ajtócsoport adatainak betöltése"));
    RegisterItem(kIdLoadFrom, m_loadFrom);
    connect(m_loadFrom, &QComboBox::activated, this, &CDoorGroupEditDlg::OnLoadFromChosen);

    m_rules->setGeometry(plat::DluRectToPixels(7, 25, 608, 140));
    m_rules->setAccessibleName(QStringLiteral("Ajtószabályok"));
    m_available->setAccessibleName(QStringLiteral("Választható ajtócsoportok"));
    m_members->setAccessibleName(QStringLiteral("Kiválasztott ajtócsoportok"));
    RegisterItem(kIdRuleList, m_rules);
    RegisterItem(kIdAvailableList, m_available);
    RegisterItem(kIdMemberList, m_members);
    // The filters sit on the viewports, where the mouse events arrive, so eventFilter sees the
    // double clicks before the lists handle them.
    m_available->viewport()->installEventFilter(this);
    m_members->viewport()->installEventFilter(this);
    PrepareLists();
    // No column can be edited before a complete load sets the real editors.
    m_rules->SetColumnEditors({ColumnEditor::None()});

    setTabOrder(Item(kIdRecordId), Item(kIdRecordName));
    setTabOrder(Item(kIdRecordName), m_loadFrom);
    setTabOrder(m_loadFrom, m_rules);
    setTabOrder(m_rules, m_available);
    setTabOrder(m_available, m_members);
    setTabOrder(m_members, Item(kIdClose));
    // Taken before any resize; ArrangeControls uses its x as the margin on every side and its y as
    // the top.
    m_ruleListOrigin = m_rules->pos();
    MakeResizable();
    // Until this line m_builtSize is invalid, so resizes during construction do not call
    // ArrangeControls.
    m_builtSize = size();
    setMinimumSize(m_builtSize);
    ArrangeControls();
}

CDoorGroupEditDlg::~CDoorGroupEditDlg() = default;

// Sorting is turned off so that row indexes stay those of m_subgroups and of the loaded order,
// which the double-click handlers and RuleRows depend on.
void CDoorGroupEditDlg::PrepareLists() {
    m_rules->Reset(ListPopupSettings::ForPanel("Ajtócsoport"));
    m_available->Reset(ListPopupSettings::ForPanel("Választható ajtócsoportok"));
    m_members->Reset(ListPopupSettings::ForPanel("Kiválasztott ajtócsoportok"));
    for (CMyListCtrl* list : {m_rules, m_available, m_members})
        list->EnableSorting(false);
    for (int column = 0; column < kRuleColumnCount; ++column) {
        const RuleColumn& rule = kRuleColumns[column];
        AddColumn(*m_rules, column,
                  kLanguageCaption[column] ? g_languageTable.GetText(rule.caption)
                                           : std::string(rule.caption),
                  rule.width);
    }
    AddColumn(*m_available, 0, "[ID] Választható ajtócsoportok", 666);
    AddColumn(*m_members, 0, kUp, 32);
    AddColumn(*m_members, 1, kDown, 32);
    AddColumn(*m_members, 2, "[ID] Kiválasztott ajtócsoport tagok", 666);
}

bool CDoorGroupEditDlg::LoadGroup(std::uint32_t sourceGroupId) {
    // The group id comes from the id field's leading digits.
    m_groupId = plat::LeadingUint32(RecordIdText());
    // Kept false during the load, so the event filter passes double clicks on and SaveGroup
    // refuses to write.
    m_loadComplete = false;
    m_rules->DeleteAllItems();
    m_available->DeleteAllItems();
    m_members->DeleteAllItems();
    m_loadFrom->clear();
    m_loadFrom->addItem(QString::fromUtf8(kLoadFromPrompt));
    m_loadFrom->setCurrentIndex(0);

    CServerSqlSession session(g_serverConnection, kSlot);
    CMessageBoxPrompter prompter(this);
    // A source group of 0 reads this group's own rules; any other id reads that group's rules and
    // subgroups for this group.
    DoorGroupRules::Loaded loaded = DoorGroupRules::Load(session, prompter, m_groupId, sourceGroupId);
    // Kept for SaveGroup, which needs the door ids alongside the rule rows.
    m_doorIds = loaded.doorIds;
    for (std::size_t index = 0; index < loaded.rows.size(); ++index) {
        const int row = m_rules->InsertItem(static_cast<int>(index), loaded.rows[index][0]);
        for (int column = 1; column < kRuleColumnCount; ++column)
            m_rules->SetItemText(row, column, loaded.rows[index][static_cast<std::size_t>(column)]);
        // Copied rows are marked changed so the closing question counts them as pending edits.
        if (sourceGroupId != 0)
            m_rules->SetRowChanged(row);
    }
    for (const std::string& group : loaded.otherGroups)
        m_loadFrom->addItem(QString::fromStdString(group));
    m_subgroups = std::move(loaded.subgroups);
    // -1 selects no member after a fresh load.
    ShowSubgroups(-1);
    m_loadComplete = loaded.complete;
    // After a failed load the rule list keeps no editors at all.
    m_rules->SetColumnEditors(m_loadComplete ? RuleEditors(loaded.choices)
                                             : std::vector<ColumnEditor>{ColumnEditor::None()});
    // A fresh load has no pending subgroup edits; OnLoadFromChosen sets the flag again after a
    // copy.
    m_subgroupsChanged = false;
    // A failed load hides the panel and reports false, after filling it with whatever was read.
    if (!m_loadComplete)
        hide();
    return m_loadComplete;
}

// Reads every cell of every row, door column included, in list order.
std::vector<DoorRuleRow> CDoorGroupEditDlg::RuleRows() const {
    std::vector<DoorRuleRow> rows;
    for (int row = 0; row < m_rules->GetItemCount(); ++row) {
        DoorRuleRow cells;
        for (int column = 0; column < kRuleColumnCount; ++column)
            cells[static_cast<std::size_t>(column)] = m_rules->GetItemText(row, column);
        rows.push_back(std::move(cells));
    }
    return rows;
}

bool CDoorGroupEditDlg::SaveGroup() {
    // A failed load leaves nothing that may be written.
    if (!m_loadComplete)
        return false;
    // The id is read again at save time from the id field.
    m_groupId = plat::LeadingUint32(RecordIdText());
    CServerSqlSession session(g_serverConnection, kSlot);
    CMessageBoxPrompter prompter(this);
    std::vector<std::uint32_t> including;
    // The groups that include this one are read before writing; a failed read returns before any
    // change is stored.
    if (!DoorGroupRules::ReadIncludingGroups(session, prompter, m_groupId, including))
        return false;
    EditorSaveContext context{session, prompter};
    // The rules and the ordered subgroup ids are written as one replacement of the group's stored
    // set.
    const EditorSaveResult result =
        ReplaceSet(context, DoorGroupRules::Replacement(m_groupId, m_doorIds, RuleRows(),
                                                        m_subgroups.MemberIds(), including));
    if (!result.stored)
        return false;
    // Flags are cleared only after a stored save; on a failure the edits stay pending, so the next
    // close asks again.
    m_rules->ClearAllRowFlags();
    m_subgroupsChanged = false;
    return true;
}

bool CDoorGroupEditDlg::SettlePendingEdits() {
    CListCtrlRows rows(*m_rules);
    CMessageBoxPrompter prompter(this);
    // A cell editor still open stops the close, before any question.
    if (StopForOpenCellEditor(rows, prompter))
        return false;
    // Nothing pending, or a failed load with nothing to save, lets the panel close without a
    // question.
    if ((m_rules->GetChangedRowCount() == 0 && !m_subgroupsChanged) || !m_loadComplete)
        return true;
    switch (prompter.AskYesNoCancel("Kívánja menteni a változásokat?")) {
    case IPrompter::Answer::kYes:
        return SaveGroup();
    case IPrompter::Answer::kNo:
        // The next load drops the edits.
        m_rules->ClearAllRowFlags();
        m_subgroupsChanged = false;
        return true;
    case IPrompter::Answer::kCancel:
        break;
    }
    // Cancel keeps the panel open with every edit intact.
    return false;
}

// Rebuilds both subgroup lists from m_subgroups each time, so the lists always show its current
// order.
void CDoorGroupEditDlg::ShowSubgroups(int selectedMember) {
    m_available->DeleteAllItems();
    m_members->DeleteAllItems();
    const std::vector<std::string>& available = m_subgroups.Available();
    for (std::size_t row = 0; row < available.size(); ++row)
        m_available->InsertItem(static_cast<int>(row), available[row]);
    const std::vector<std::string>& members = m_subgroups.Members();
    for (std::size_t index = 0; index < members.size(); ++index) {
        const int row = m_members->InsertItem(static_cast<int>(index), kUp);
        m_members->SetItemText(row, 1, kDown);
        m_members->SetItemText(row, 2, members[index]);
    }
    // A negative or past-the-end index, such as the -1 after an add or a remove, selects nothing.
    if (selectedMember >= 0 && selectedMember < m_members->GetItemCount()) {
        m_members->SetRowSelected(selectedMember, true);
        m_members->setCurrentIndex(m_members->model()->index(selectedMember, 0));
    }
}

void CDoorGroupEditDlg::AvailableRowActivated(int row) {
    // When the group could not be added, neither the flag nor the lists change.
    if (!m_subgroups.Add(row))
        return;
    m_subgroupsChanged = true;
    ShowSubgroups(-1);
}

void CDoorGroupEditDlg::MemberCellActivated(int row, int column) {
    bool changed = false;
    int selected = -1;
    // The selection follows a moved member: moving row 3 up selects row 2, moving it down selects
    // row 4; a removal selects nothing.
    if (column == 2) {
        changed = m_subgroups.Remove(row);
    } else if (column == 0) {
        changed = m_subgroups.MoveUp(row);
        selected = row - 1;
    } else if (column == 1) {
        changed = m_subgroups.MoveDown(row);
        selected = row + 1;
    }
    if (!changed)
        return;
    m_subgroupsChanged = true;
    ShowSubgroups(selected);
}

// Before a complete load every double click goes to the base class; after it, double clicks on the
// two viewports are consumed even when they hit no row.
bool CDoorGroupEditDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && m_loadComplete) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == m_available->viewport()) {
            const QModelIndex hit = m_available->indexAt(mouse->position().toPoint());
            if (hit.isValid())
                AvailableRowActivated(hit.row());
            return true;
        }
        if (watched == m_members->viewport()) {
            const QModelIndex hit = m_members->indexAt(mouse->position().toPoint());
            if (hit.isValid())
                MemberCellActivated(hit.row(), hit.column());
            return true;
        }
    }
    return CRecordPanel::eventFilter(watched, event);
}

void CDoorGroupEditDlg::OnLoadFromChosen(int index) {
    // Index 0 is the prompt; a negative index means nothing was chosen.
    if (index <= 0)
        return;
    const std::string entry = m_loadFrom->itemText(index).toStdString();
    CMessageBoxPrompter prompter(this);
    if (prompter.AskYesNo("Biztosan betölti az alábbi ajtócsoport beállításait?\n\n" + entry) ==
        IPrompter::Answer::kYes) {
        // The source group's id is read from the chosen entry's text; the panel keeps this group's
        // id field and fills it with the source's rules.
        LoadGroup(ReadIdReference(entry));
        // The copy is pending as the group's own edits.
        m_subgroupsChanged = m_loadComplete;
    }
    // The box goes back to the prompt whether or not the copy was loaded.
    m_loadFrom->setCurrentIndex(0);
}

// With width 1000, height 600, margin 10 and top 40: w is 980, h 550, half 270 and halfWidth 485,
// so the rules take (10,40) at 964 by 254, the available list (10,320) at 469 by 254, and the
// member list x 505 at the same size.
void CDoorGroupEditDlg::ArrangeControls() {
    const int width = this->width();
    const int height = this->height();
    const int margin = m_ruleListOrigin.x();
    const int top = m_ruleListOrigin.y();
    const int w = width - 2 * margin;
    const int h = height - top - margin;
    const int half = (h - margin) / 2;
    const int halfWidth = (w - margin) / 2;
    m_rules->setGeometry(margin, top, w - kScrollBarRoom, half - kScrollBarRoom);
    m_available->setGeometry(margin, top + half + margin, halfWidth - kScrollBarRoom, half - kScrollBarRoom);
    m_members->setGeometry(width - margin - halfWidth, top + half + margin, halfWidth - kScrollBarRoom,
                           half - kScrollBarRoom);
    update();
}

void CDoorGroupEditDlg::resizeEvent(QResizeEvent* event) {
    CRecordPanel::resizeEvent(event);
    // Resizes before the constructor has recorded the built size are skipped.
    if (m_builtSize.isValid())
        ArrangeControls();
}
