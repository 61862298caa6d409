/*
 * Runs the docked panel that edits a view's filter rules as rows of field, mode and keyword in an
 * editable list. The constructor calls OnInitDialog, which hides the panel, reads the mode texts
 * and sets up the columns. SetViewFields must come next for each view: it sets the choice editors
 * from that view's fields and fills the rows from its rules. Rows, CollectRules and BuildFilterSql
 * then read the rows back through the same field and mode texts. The two buttons delete either the
 * marked rows or all rows, and other commands go to the docked panel base.
 */
#include "views/filter/CFilterRulesDlg.h"

#include "common/CLanguageTable.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/filter/FilterSql.h"

// A guarded global pointer to the panel; QPointer turns null when the panel is destroyed.
QPointer<CFilterRulesDlg> g_filterRulesDlg;

namespace {

constexpr QSize kPanelSize(840, 300);
constexpr QRect kRuleListInTemplate(10, 10, 820, 250);
// Room for the list's painted scroll bars, taken off the template's size.
constexpr int kScrollBarRoom = 12;
constexpr int kButtonTop = 268;
constexpr QSize kButtonSize(220, 24);
constexpr int kNoColumnId = -1;

enum RuleColumn { kFieldColumn = 0, kModeColumn = 1, kKeywordColumn = 2 };

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

} // namespace

CFilterRulesDlg::CFilterRulesDlg(QWidget* owner)
    : CDockedPanel(owner, kPanelSize, DockCorner::Centre), m_rules(new CMyListCtrl(this)),
      m_deleteMarked(new CSkinnedButton(QStringLiteral("filterRules_deleteMarkedRules"), this)),
      m_deleteAll(new CSkinnedButton(QStringLiteral("filterRules_deleteAllRules"), this)) {
    // Unlike the other docked panels it has a caption, whose close box hides it. The caption is a
    // language key: translated, it names the panel to screen readers too.
    setWindowFlag(Qt::FramelessWindowHint, false);
    setWindowTitle(QStringLiteral("dialog_filterRules"));
    m_rules->setGeometry(kRuleListInTemplate);
    m_rules->setAccessibleName(QStringLiteral("Szűrési feltételek listája"));
    m_deleteMarked->setGeometry(QRect(QPoint(kRuleListInTemplate.left(), kButtonTop), kButtonSize));
    // The second button sits one button width plus a 10-pixel gap to the right of the first.
    m_deleteAll->setGeometry(
        QRect(QPoint(kRuleListInTemplate.left() + kButtonSize.width() + 10, kButtonTop), kButtonSize));
    RegisterItem(kIdRuleList, m_rules);
    RegisterItem(kIdDeleteMarkedRules, m_deleteMarked);
    RegisterItem(kIdDeleteAllRules, m_deleteAll);
    OnInitDialog();
}

CFilterRulesDlg::~CFilterRulesDlg() = default;

void CFilterRulesDlg::OnInitDialog() {
    hide();
    m_modes.like = Text("filterMode_like");
    m_modes.notLike = Text("filterMode_notLike");
    ListPopupSettings popup = ListPopupSettings::ForView(Text, "dialog_filterRules", true);
    popup.dontSaveEnabled = false;
    popup.saveReportEnabled = false;
    m_rules->Reset(popup);
    m_rules->resize(kRuleListInTemplate.width() - kScrollBarRoom,
                    kRuleListInTemplate.height() - kScrollBarRoom);
    // All three columns are inserted without a column id, so they are reached only through their
    // index constants.
    m_rules->InsertColumnWithId(kFieldColumn, {Text("filterRules_mode"), ColumnAlign::Left, 320}, 320,
                                kNoColumnId);
    m_rules->InsertColumnWithId(kModeColumn, {Text("filterRules_operator"), ColumnAlign::Left, 160}, 160,
                                kNoColumnId);
    m_rules->InsertColumnWithId(kKeywordColumn, {Text("filterRules_keyword"), ColumnAlign::Left, 320}, 320,
                                kNoColumnId);
    // Each row the list inserts gets the current default field and mode through m_newRow, which
    // SetViewFields updates.
    m_rules->SetRowInsertedCallback([this](CMyListCtrl& list, int row) { InitNewFilterRuleRow(list, row); });
    // Until SetViewFields runs, the default field is empty.
    m_newRow = {std::string(), m_modes.like, std::string()};
}

void CFilterRulesDlg::SetViewFields(std::vector<FilterField> fields, const FilterRules& rules) {
    m_fields = std::move(fields);
    std::vector<std::string> fieldTexts;
    for (const FilterField& field : m_fields)
        fieldTexts.push_back(field.text);
    m_rules->SetColumnEditors({ColumnEditor::Choice(fieldTexts),
                               ColumnEditor::Choice({m_modes.like, m_modes.notLike}),
                               ColumnEditor::Text(kKeywordMaxLength, false, false)});
    // A view with no fields leaves the new row's field empty.
    m_newRow.field = m_fields.empty() ? std::string() : m_fields.front().text;
    m_newRow.mode = m_modes.like;
    // Existing rows are cleared before the rules are converted, so calling this again for another
    // view replaces the rows.
    m_rules->DeleteAllItems();
    for (const FilterRuleRow& row : RowsOfRules(rules, m_fields, m_modes)) {
        const int index = m_rules->InsertItem(m_rules->GetItemCount(), row.field);
        m_rules->SetItemText(index, kModeColumn, row.mode);
        m_rules->SetItemText(index, kKeywordColumn, row.keyword);
    }
}

std::vector<FilterRuleRow> CFilterRulesDlg::Rows() const {
    std::vector<FilterRuleRow> rows;
    for (int row = 0; row < m_rules->GetItemCount(); ++row)
        rows.push_back({m_rules->GetItemText(row, kFieldColumn), m_rules->GetItemText(row, kModeColumn),
                        m_rules->GetItemText(row, kKeywordColumn)});
    return rows;
}

void CFilterRulesDlg::CollectRules(FilterRules& rules) const {
    rules = CollectRulesFromRows(Rows(), m_fields, m_modes);
}

std::string CFilterRulesDlg::BuildFilterSql(int view) const {
    FilterRules rules;
    CollectRules(rules);
    // The global BuildFilterSql, not this member, turns the collected rules into SQL for `view`.
    return ::BuildFilterSql(rules, view);
}

void CFilterRulesDlg::InitNewFilterRuleRow(CMyListCtrl& list, int row) {
    list.SetItemText(row, kFieldColumn, m_newRow.field);
    list.SetItemText(row, kModeColumn, m_newRow.mode);
}

void CFilterRulesDlg::OnDeleteMarkedRules() {
    // Walks from the last row down, so deleting a row does not shift the index of rows still to be
    // checked; a row counts as marked when its item data carries ROWFLAG_DELETE.
    for (int row = m_rules->GetItemCount() - 1; row >= 0; --row) {
        if ((m_rules->GetItemData(row) & ROWFLAG_DELETE) != 0)
            m_rules->DeleteItem(row);
    }
}

void CFilterRulesDlg::OnDeleteAllRules() {
    m_rules->DeleteAllItems();
}

void CFilterRulesDlg::OnCommand(int id) {
    switch (id) {
    case kIdDeleteMarkedRules:
        OnDeleteMarkedRules();
        break;
    case kIdDeleteAllRules:
        OnDeleteAllRules();
        break;
    default:
        CDockedPanel::OnCommand(id);
        break;
    }
}
