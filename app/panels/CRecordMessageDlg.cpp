/*
 * Lays out the note dialog in dialog units and drives it from a RecordMessageForm. OnInitDialog
 * copies the form's entries and enable rules into the controls. OnOK asks the form to confirm the
 * chosen index and the typed note, and closes only when it gets an answer back. AskRecordMessage
 * builds the dialog, initialises it before the modal run and returns the stored answer only when
 * the run ends with OK.
 */
#include "app/panels/CRecordMessageDlg.h"

#include "platform/qt/DialogUnits.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/IDialogRunner.h"
#include "ui/controls/PlainLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kWidthDlu = 290;
constexpr int kHeightDlu = 74;

} // namespace

// No parent widget; the form is moved into the dialog's own member.
CRecordMessageDlg::CRecordMessageDlg(RecordMessageForm form)
    : plat::DialogBase(nullptr), m_form(std::move(form)), m_choices(new QComboBox(this)),
      m_note(new QLineEdit(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QStringLiteral("Megjegyzés rögzítése az eseménynaplóba"));
    setFont(plat::DialogFont());
    setFixedSize(plat::DluToPixelsX(kWidthDlu), plat::DluToPixelsY(kHeightDlu));
    auto* noteLabel = new PlainLabel(QStringLiteral("Megjegyzés:"), this);
    m_choices->setGeometry(plat::DluRectToPixels(7, 7, 276, 12));
    m_choices->setAccessibleName(QStringLiteral("Választható szöveg"));
    noteLabel->setGeometry(plat::DluRectToPixels(7, 24, 276, 9));
    m_note->setGeometry(plat::DluRectToPixels(7, 34, 276, 13));
    m_note->setAccessibleName(QStringLiteral("Megjegyzés"));
    m_ok->setGeometry(plat::DluRectToPixels(233, 53, 50, 14));
    m_ok->setAccessibleName(QStringLiteral("OK"));
    RegisterItem(kIdChoices, m_choices);
    RegisterItem(kIdNote, m_note);
    RegisterItem(plat::kIdOk, m_ok);
}

CRecordMessageDlg::~CRecordMessageDlg() = default;

void CRecordMessageDlg::OnInitDialog() {
    // Cleared first, so a second call does not list the entries twice.
    m_choices->clear();
    for (const RecordMessageForm::Entry& entry : m_form.Entries())
        m_choices->addItem(QString::fromStdString(entry.text));
    // With no entries the box stays at index -1, and OnOK passes that index on to the form.
    m_choices->setCurrentIndex(m_form.InitialChoice());
    m_choices->setEnabled(m_form.ChoiceEnabled());
    m_ok->setEnabled(m_form.OkEnabled());
    // The note, the field the operator must fill, takes the focus.
    m_note->setFocus();
}

void CRecordMessageDlg::OnOK() {
    // Enter reaches OK even when the button is disabled: the form decides again.
    std::optional<RecordMessageForm::Answer> answer =
        m_form.Confirm(m_choices->currentIndex(), m_note->text().toStdString());
    // Without an answer the dialog stays open with what was typed.
    if (!answer)
        return;
    m_answer = std::move(answer);
    plat::DialogBase::OnOK();
}

std::optional<RecordMessageForm::Answer> AskRecordMessage(const RecordMessageForm& form) {
    CRecordMessageDlg dialog(form);
    // Called before the run, so the controls are filled when the dialog appears.
    dialog.OnInitDialog();
    // Any result but OK, such as Escape or the close box, gives no answer.
    if (plat::RunModal(dialog) != plat::kIdOk)
        return std::nullopt;
    return dialog.Answer();
}
