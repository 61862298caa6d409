#pragma once

#include "ui/buttons/CDockedPanel.h"
#include "views/filter/FilterRuleRows.h"

#include <QPointer>

class CMyListCtrl;
class CSkinnedButton;

// The floating panel where the operator writes the filter rules of the view shown: a small list of
// rule rows (field, like or not like, keyword) with buttons that delete the marked rows or all rows.
// One panel serves every filterable view: the view switch gives it the view's fields and stored rules
// and takes the rules back when the operator leaves; other views hide it. Created hidden at start-up
// and shown by the main window's filter button, centred over the main list the first time.
class CFilterRulesDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 197;
    static constexpr int kIdRuleList = 1109;
    static constexpr int kIdDeleteMarkedRules = 1112;
    static constexpr int kIdDeleteAllRules = 1113;
    static constexpr int kKeywordMaxLength = 64;

    explicit CFilterRulesDlg(QWidget* owner = nullptr);
    ~CFilterRulesDlg() override;

    // Hides the panel, loads the mode texts and prepares the rule list's columns and menu.
    void OnInitDialog();
    // Prepares the panel for a view: its fields (the choices of the first column) and its rules.
    void SetViewFields(std::vector<FilterField> fields, const FilterRules& rules);
    // The rules of the rows now in the list, marked rows included until they are deleted.
    void CollectRules(FilterRules& rules) const;
    // The SQL condition of the rules now in the list, in the view's aliases.
    std::string BuildFilterSql(int view) const;

    void OnDeleteMarkedRules();
    void OnDeleteAllRules();

    CMyListCtrl* RuleList() const { return m_rules; }
    const std::vector<FilterField>& Fields() const { return m_fields; }
    const FilterModeTexts& ModeTexts() const { return m_modes; }

protected:
    void OnCommand(int id) override;

private:
    void InitNewFilterRuleRow(CMyListCtrl& list, int row);
    std::vector<FilterRuleRow> Rows() const;

    std::vector<FilterField> m_fields;
    FilterModeTexts m_modes;
    // What a new rule row starts with: the first field and "like".
    FilterRuleRow m_newRow;
    CMyListCtrl* m_rules;
    CSkinnedButton* m_deleteMarked;
    CSkinnedButton* m_deleteAll;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CFilterRulesDlg> g_filterRulesDlg;
