#pragma once

#include "editors/righttemplates/RightTemplateEditing.h"
#include "platform/qt/DialogBase.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"

#include <string>
#include <vector>

class CMyListCtrl;
class CSkinnedButton;
class QComboBox;
class QLineEdit;

// The modal editor of the operators' right templates: choose a template, rename it, set each right
// flag's state in the list, and save or discard; create and delete templates. The fixed templates
// "-" and "Supervisor" are shown but never changed. While edits are pending the template cannot be
// switched nor a new one made, and closing is refused until they are saved or discarded.
class CRightTemplateEditorDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 194;
    static constexpr int kIdTemplates = 1090;
    static constexpr int kIdNew = 1100;
    static constexpr int kIdName = 1087;
    static constexpr int kIdFlags = 1109;
    static constexpr int kIdDelete = 1099;

    explicit CRightTemplateEditorDlg(QWidget* parent = nullptr);
    ~CRightTemplateEditorDlg() override;

    // Reads the templates and shows the first.
    void OnInitDialog();
    // The template choice texts as last read, in their order: what the operators view offers.
    std::vector<std::string> TemplateTexts() const { return m_editing.Templates().Texts(); }
    const RightTemplateEditing& Editing() const { return m_editing; }

protected:
    // Save (button 1 and Enter) and discard (button 2 and Escape), each after its question.
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void OnCommand(int id) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowTemplate();
    void ShowPendingState();
    void FillFlagList();
    void OnTemplateChosen(int index);
    void OnNameEdited(const QString& name);
    void OnFlagEdited();
    void OnNewTemplate();
    void OnDeleteTemplate();
    bool Ask(const char* key) const;

    CServerSqlSession m_session;
    CMessageBoxPrompter m_prompter;
    RightTemplateEditing m_editing;
    QComboBox* m_templates;
    CSkinnedButton* m_new;
    QLineEdit* m_name;
    CMyListCtrl* m_flags;
    CSkinnedButton* m_delete;
    CSkinnedButton* m_save;
    CSkinnedButton* m_discard;
};
