#pragma once

#include "app/panels/RecordMessageForm.h"
#include "platform/qt/DialogBase.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

// The modal note dialog: a choice of the caller's entries and the note for the event log. OK closes it
// only with a note that is not blank; Escape and the close box cancel.
class CRecordMessageDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 165;
    static constexpr int kIdChoices = 1083;
    static constexpr int kIdNote = 1053;

    explicit CRecordMessageDlg(RecordMessageForm form);
    ~CRecordMessageDlg() override;

    // Fills the choice box, chooses the first entry and enables what the form allows.
    void OnInitDialog();
    // Set when the dialog ended with OK.
    const std::optional<RecordMessageForm::Answer>& Answer() const { return m_answer; }

protected:
    void OnOK() override;

private:
    RecordMessageForm m_form;
    std::optional<RecordMessageForm::Answer> m_answer;
    QComboBox* m_choices;
    QLineEdit* m_note;
    QPushButton* m_ok;
};

// Runs the note dialog through the current dialog runner: the answer on OK, nothing otherwise.
std::optional<RecordMessageForm::Answer> AskRecordMessage(const RecordMessageForm& form);
