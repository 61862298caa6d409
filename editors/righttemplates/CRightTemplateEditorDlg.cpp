/*
 * Builds the right template editor's window and passes each operator action to
 * RightTemplateEditing, which holds the template choices, the shown template and its pending
 * edits. The constructor lays the widgets out in dialog units, registers them under their ids,
 * translates them and connects the combo box, the name field and the list's cell edits;
 * OnInitDialog must run afterwards to read the templates. After any change to the editing state,
 * ShowTemplate redraws the combo box, the name and the flag list from it, and ShowPendingState
 * enables controls by whether edits are pending and the template is editable. Saving, discarding
 * and deleting each ask a Yes/No question first.
 */
#include "editors/righttemplates/CRightTemplateEditorDlg.h"

#include "common/CLanguageTable.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/IMessageBox.h"
#include "ui/LanguageTranslation.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/list/CMyListCtrl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

namespace {

constexpr int kSlot = 0;
// The command id given to the list's cell-edit notification; the handler ignores it and reads the
// edited row and column from the list.
constexpr int kCellEditedCommand = 200;
constexpr int kNameColumnWidth = 320;
constexpr int kStateColumnWidth = 156;
// Column ids double as column positions, and since FillFlagList inserts one row per kRightFlags
// entry in order with sorting off, a row index is also a flag index.
constexpr int kNameColumn = 0;
constexpr int kStateColumn = 1;
// The list gives up this much of its width and height to its painted scroll bars.
constexpr int kScrollBarRoom = 12;
constexpr const char* kCaption = "KorvantaClient";

// Looks up the translated text of a language key in the global table; Button, Group and the window
// title use the raw key instead and rely on the later TranslateWindow call.
std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

QString QText(std::string_view key) {
    return QString::fromStdString(Text(key));
}

// The button is created with the dialog as its Qt parent, so the dialog deletes it; the same holds
// for Group.
CSkinnedButton* Button(const char* key, const QRect& place, QWidget* parent) {
    auto* button = new CSkinnedButton(QString::fromLatin1(key), parent);
    button->setGeometry(place);
    return button;
}

QGroupBox* Group(const char* key, const QRect& place, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromLatin1(key), parent);
    group->setGeometry(place);
    return group;
}

// The states a flag's row offers: those of its kind.
std::string FlagStateChoice(CMyListCtrl& /*list*/, int row, int /*column*/, std::vector<std::string>& items,
                            int choice) {
    // A row outside kRightFlags falls back to the two-state kind, so the editor still offers a
    // valid list.
    const RightFlagKind kind = row >= 0 && row < kRightFlagCount
                                   ? kRightFlags[static_cast<std::size_t>(row)].kind
                                   : RightFlagKind::kTwoState;
    std::vector<std::string> texts = RightFlagStateTexts(kind);
    // A negative choice is the request for the items to offer: it fills them and returns no text.
    if (choice < 0) {
        items = std::move(texts);
        return {};
    }
    // A choice past the end is clamped to the last text, so a choice of 5 with two texts gives
    // texts[1].
    return texts[std::min(static_cast<std::size_t>(choice), texts.size() - 1)];
}

} // namespace

// m_session and m_prompter are declared before m_editing, so the references m_editing keeps point
// to members that are already built.
CRightTemplateEditorDlg::CRightTemplateEditorDlg(QWidget* parent)
    : plat::DialogBase(parent), m_session(g_serverConnection, kSlot), m_prompter(this),
      m_editing(m_session, m_prompter), m_templates(new QComboBox(this)),
      m_new(Button("dialog_rightTemplateEditor_new", plat::DluRectToPixels(239, 7, 109, 14), this)),
      m_name(new QLineEdit(this)), m_flags(new CMyListCtrl(this)),
      m_delete(Button("dialog_rightTemplateEditor_delete", plat::DluRectToPixels(7, 323, 109, 14), this)),
      m_save(Button("dialog_rightTemplateEditor_save", plat::DluRectToPixels(123, 323, 109, 14), this)),
      m_discard(
          Button("dialog_rightTemplateEditor_discard", plat::DluRectToPixels(239, 323, 109, 14), this)) {
    setWindowTitle(QStringLiteral("dialog_rightTemplateEditor"));
    setFixedSize(plat::DluRectToPixels(0, 0, 355, 344).size());
    m_templates->setGeometry(plat::DluRectToPixels(7, 7, 225, 14));
    Group("dialog_rightTemplateEditor_name", plat::DluRectToPixels(7, 24, 341, 30), this);
    m_name->setGeometry(plat::DluRectToPixels(15, 35, 325, 14));
    Group("dialog_rightTemplateEditor_rights", plat::DluRectToPixels(7, 60, 341, 256), this);
    m_flags->setGeometry(
        plat::DluRectToPixels(15, 72, 325, 235).adjusted(0, 0, -kScrollBarRoom, -kScrollBarRoom));
    // Registering Save as kIdOk and Discard as kIdCancel routes those buttons, Enter and Escape to
    // OnOK and OnCancel.
    RegisterItem(kIdTemplates, m_templates);
    RegisterItem(kIdNew, m_new);
    RegisterItem(kIdName, m_name);
    RegisterItem(kIdFlags, m_flags);
    RegisterItem(kIdDelete, m_delete);
    RegisterItem(plat::kIdOk, m_save);
    RegisterItem(plat::kIdCancel, m_discard);
    // Called only after every widget exists, so all their key texts are present when the window is
    // translated.
    TranslateWindow(g_languageTable, this);
    m_templates->setAccessibleName(QStringLiteral("Jogosultság sablon"));
    // On Linux a combo box is announced by its current entry: the description says what it is, and
    // its drop-down list carries the name too.
    m_templates->setAccessibleDescription(m_templates->accessibleName());
    m_templates->view()->setAccessibleName(m_templates->accessibleName());
    m_name->setAccessibleName(QText("dialog_rightTemplateEditor_name"));
    m_flags->setAccessibleName(QText("dialog_rightTemplateEditor_rights"));
    setTabOrder(m_templates, m_new);
    setTabOrder(m_new, m_name);
    setTabOrder(m_name, m_flags);
    setTabOrder(m_flags, m_delete);
    setTabOrder(m_delete, m_save);
    setTabOrder(m_save, m_discard);

    // activated fires only on the operator's choice, and textEdited only on typing, so
    // ShowTemplate's own setCurrentIndex and setText never reach these handlers or mark the
    // template pending.
    connect(m_templates, &QComboBox::activated, this, &CRightTemplateEditorDlg::OnTemplateChosen);
    connect(m_name, &QLineEdit::textEdited, this, &CRightTemplateEditorDlg::OnNameEdited);
    m_flags->SetCellEditNotify(kCellEditedCommand, [this](int) { OnFlagEdited(); });
}

CRightTemplateEditorDlg::~CRightTemplateEditorDlg() = default;

void CRightTemplateEditorDlg::OnInitDialog() {
    // Starts on the template of kNoRightsTemplateId, or on the first choice when that id is not in
    // the list.
    m_editing.LoadTemplateList(kNoRightsTemplateId);
    ShowTemplate();
}

void CRightTemplateEditorDlg::ShowTemplate() {
    {
        // Blocks the combo box's signals while it is cleared and refilled, so the rebuild does not
        // reach any connected handler.
        const QSignalBlocker blocker(m_templates);
        m_templates->clear();
        for (const std::string& text : m_editing.Templates().Texts())
            m_templates->addItem(QString::fromStdString(text));
        m_templates->setCurrentIndex(static_cast<int>(m_editing.SelectedIndex()));
    }
    m_name->setText(QString::fromStdString(m_editing.Name()));
    FillFlagList();
    ShowPendingState();
}

void CRightTemplateEditorDlg::FillFlagList() {
    ListPopupSettings popup;
    popup.saveReportText = Text("popup_saveReportToHTML");
    popup.emptyReportText = Text("popup_saveEmpty");
    popup.saveDialogTitle = Text("popup_saveReportToHTML");
    popup.reportTitle = Text("dialog_rightTemplateEditor");
    popup.columnsMenuText = Text("popup_enableColumns");
    popup.moveLeftMenuText = Text("popup_moveColumnsLeft");
    popup.moveRightMenuText = Text("popup_moveColumnsRight");
    popup.resetColumnsText = Text("popup_resetColumnSettingsToDefault");
    // The list is reset and its columns are built again for each template, because the state
    // column's editor depends on whether the template is editable.
    m_flags->Reset(popup);
    m_flags->EnableSorting(false);
    m_flags->InsertColumnWithId(kNameColumn, {Text("rightFlag_name"), ColumnAlign::Left, kNameColumnWidth},
                                kNameColumnWidth, kNameColumn);
    m_flags->InsertColumnWithId(kStateColumn, {Text("rightFlag_state"), ColumnAlign::Left, kStateColumnWidth},
                                kStateColumnWidth, kStateColumn);
    // Fixed templates get no column editors, so their states cannot be changed in the list.
    if (m_editing.IsEditable())
        m_flags->SetColumnEditors({ColumnEditor::None(), ColumnEditor::Choice(FlagStateChoice)});
    for (std::size_t flag = 0; flag < kRightFlags.size(); ++flag) {
        const int row = m_flags->InsertItem(m_flags->GetItemCount(), Text(kRightFlags[flag].key));
        m_flags->SetItemText(row, kStateColumn, m_editing.StateText(flag));
    }
}

void CRightTemplateEditorDlg::ShowPendingState() {
    const bool pending = m_editing.IsPending();
    const bool editable = m_editing.IsEditable();
    // While edits are pending, switching, creating and deleting are off and only Save and Discard
    // are on; the name field follows editability alone.
    m_templates->setEnabled(!pending);
    m_new->setEnabled(!pending);
    m_name->setEnabled(editable);
    m_delete->setEnabled(editable && !pending);
    m_save->setEnabled(pending);
    m_discard->setEnabled(pending);
}

void CRightTemplateEditorDlg::OnTemplateChosen(int index) {
    // The pending check repeats the disabled combo box as a second guard, so a choice cannot throw
    // away unsaved edits.
    if (index < 0 || m_editing.IsPending())
        return;
    m_editing.Select(static_cast<std::size_t>(index));
    ShowTemplate();
}

void CRightTemplateEditorDlg::OnNameEdited(const QString& name) {
    m_editing.SetName(name.toStdString());
    // Runs even when SetName ignored the edit on a fixed template, leaving the controls as they
    // were.
    ShowPendingState();
}

void CRightTemplateEditorDlg::OnFlagEdited() {
    const int row = m_flags->GetEditedRow();
    // Only an edit of the state column counts, and its row is taken as the flag index.
    if (row < 0 || m_flags->GetEditedColumn() != kStateColumn)
        return;
    m_editing.SetFlagStateText(static_cast<std::size_t>(row), m_flags->GetItemText(row, kStateColumn));
    ShowPendingState();
}

bool CRightTemplateEditorDlg::Ask(const char* key) const {
    // Only a Yes answer gives true; const_cast is needed because the message box takes a non-const
    // parent.
    return plat::ShowMessage(const_cast<CRightTemplateEditorDlg*>(this), Text(key), kCaption,
                             plat::MessageButtons::YesNo, plat::MessageIcon::Question,
                             1) == plat::MessageAnswer::Yes;
}

void CRightTemplateEditorDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Paints the skinned panel background over the whole dialog in place of the default one.
    CDockedPanel::PaintPanelBackground(painter, size());
}

void CRightTemplateEditorDlg::OnCommand(int id) {
    if (id == kIdNew)
        OnNewTemplate();
    else if (id == kIdDelete)
        OnDeleteTemplate();
    // Every id, including New and Delete, still reaches the base class after the local handling.
    plat::DialogBase::OnCommand(id);
}

void CRightTemplateEditorDlg::OnNewTemplate() {
    if (m_editing.IsPending() || !m_editing.CreateTemplate())
        return;
    ShowTemplate();
    // CreateTemplate has already stored the template and selected it by its new id, so focus goes
    // to the empty name for the operator to fill in.
    m_name->setFocus();
}

void CRightTemplateEditorDlg::OnDeleteTemplate() {
    if (!m_editing.IsEditable() || m_editing.IsPending())
        return;
    switch (m_editing.CheckUsage()) {
    case RightTemplateEditing::Usage::kInUse:
        plat::ShowMessage(this, Text("message_cannotDeleteActiveRightTemplate"), kCaption,
                          plat::MessageButtons::Ok, plat::MessageIcon::Warning);
        return;
    case RightTemplateEditing::Usage::kUnknown:
        // A failed usage read has already shown its box, so nothing more is said and nothing is
        // deleted.
        return;
    case RightTemplateEditing::Usage::kFree:
        break;
    }
    // The question comes only after the usage check finds the template free; after a successful
    // delete, the template of kNoRightsTemplateId is shown.
    if (Ask("message_sureToDeleteRightTemplate") && m_editing.DeleteTemplate())
        ShowTemplate();
}

void CRightTemplateEditorDlg::OnOK() {
    // With nothing pending, Save and Enter do nothing and the dialog stays open.
    if (!m_editing.IsPending() || !Ask("message_sureToSaveRightTemplate"))
        return;
    // A failed Save keeps the edits pending and the view unchanged.
    if (m_editing.Save())
        ShowTemplate();
}

void CRightTemplateEditorDlg::OnCancel() {
    // Nothing pending: Escape closes the editor as its window's close does.
    if (!m_editing.IsPending()) {
        EndDialog(plat::kIdCancel);
        return;
    }
    if (!Ask("message_sureToDiscardRightTemplate"))
        return;
    // Discarding rereads the template as stored and clears the pending flag before it is redrawn.
    m_editing.LoadTemplate();
    ShowTemplate();
}

void CRightTemplateEditorDlg::OnClose() {
    // Closing the window is refused while edits are pending, unlike Escape, which asks whether to
    // discard them.
    if (m_editing.IsPending()) {
        plat::ShowMessage(this, Text("message_pleaseSaveOrDiscardRightTemplate"), kCaption,
                          plat::MessageButtons::Ok, plat::MessageIcon::Warning);
        return;
    }
    EndDialog(plat::kIdCancel);
}
