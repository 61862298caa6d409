/*
 * Holds the right template editor's state and database work: the choice list, the selected index,
 * the shown name and masks, and a pending flag. LoadTemplateList rebuilds the choices from the
 * fixed templates plus the table's rows, then calls LoadTemplate, which sets the name and masks
 * and clears the pending flag. The setters change only the in-memory copy and set the flag. Save,
 * CreateTemplate and DeleteTemplate each store one statement through StoreChange and reload the
 * list when it succeeds. Each read opens an editor session and closes it before returning.
 */
#include "editors/righttemplates/RightTemplateEditing.h"

#include "editors/frame/EditorMessages.h"
#include "editors/frame/EditorSavers.h"
#include "editors/righttemplates/RightTemplateStatements.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ISqlSession.h"

namespace {

// "[%010u] " before a template's name in its choice text.
constexpr std::size_t kNameStart = 13;

// Drops the id prefix, so "[0000000042] Cash" gives "Cash"; a text of 13 characters or fewer gives
// an empty name.
std::string NameOfChoiceText(const std::string& text) {
    return text.size() > kNameStart ? text.substr(kNameStart) : std::string();
}

// The fixed templates always come first, with their ids read from their own choice texts.
ChoiceList FixedTemplateChoices() {
    ChoiceList templates;
    for (const std::string& text : FixedTemplateTexts())
        templates.AddText(ReadIdReference(text), text);
    return templates;
}

} // namespace

RightTemplateEditing::RightTemplateEditing(ISqlSession& session, IPrompter& prompter)
    : m_session(session), m_prompter(prompter), m_templates(FixedTemplateChoices()) {}

std::uint32_t RightTemplateEditing::SelectedId() const {
    const auto& entries = m_templates.Entries();
    // An out-of-range index falls back to kNoRightsTemplateId.
    return m_selected < entries.size() ? entries[m_selected].id : kNoRightsTemplateId;
}

void RightTemplateEditing::LoadTemplateList(std::uint32_t selectId) {
    // When the session cannot be opened, the list, the selection and the shown template all stay
    // as they were.
    if (!OpenEditorSession(m_session, m_prompter))
        return;
    ChoiceList templates = FixedTemplateChoices();
    const ISqlSession::ReadResult read =
        m_session.Read(BuildTemplateListSelect(), [&templates](const ResultRow& row) {
            templates.AddRecord(row.Unsigned(0), row.Text(1));
        });
    // The session is closed here, before LoadTemplate opens one of its own.
    m_session.Close();
    if (!CheckRead(read, m_prompter))
        return;
    m_templates = std::move(templates);
    // An id that is no longer listed, such as that of a deleted template, selects index 0.
    m_selected = m_templates.IndexOfId(selectId).value_or(0);
    LoadTemplate();
}

void RightTemplateEditing::Select(std::size_t index) {
    if (index >= m_templates.Size())
        return;
    m_selected = index;
    LoadTemplate();
}

void RightTemplateEditing::LoadTemplate() {
    // The name is taken and pending cleared before any read, so a failed mask read leaves the old
    // masks shown with nothing pending.
    m_name = NameOfChoiceText(m_templates.Entries()[m_selected].text);
    m_pending = false;
    // Fixed templates take their masks from code and never touch the database.
    if (const std::optional<RightTemplateMasks> fixed = FixedTemplateMasks(SelectedId())) {
        m_masks = *fixed;
        return;
    }
    if (!OpenEditorSession(m_session, m_prompter))
        return;
    const SqlSessionCloser closer(m_session);
    std::optional<RightTemplateMasks> read;
    const ISqlSession::ReadResult result =
        m_session.Read(BuildTemplateMasksSelect(SelectedId()), [&read](const ResultRow& row) {
            read = RightTemplateMasks{row.Unsigned(0), {row.Unsigned(1), row.Unsigned(2)}};
        });
    // When no row comes back, the masks are kept as they were.
    if (CheckRead(result, m_prompter) && read)
        m_masks = *read;
}

std::string RightTemplateEditing::StateText(std::size_t flag) const {
    if (flag >= kRightFlags.size())
        return {};
    const RightFlag& right = kRightFlags[flag];
    const std::vector<std::string> texts = RightFlagStateTexts(right.kind);
    // FlagState gives the position of the template's state among that flag kind's texts.
    return texts[static_cast<std::size_t>(FlagState(m_masks.masks, right))];
}

void RightTemplateEditing::SetName(std::string name) {
    if (!IsEditable())
        return;
    m_name = std::move(name);
    m_pending = true;
}

void RightTemplateEditing::SetFlagStateText(std::size_t flag, std::string_view stateText) {
    if (!IsEditable() || flag >= kRightFlags.size())
        return;
    const RightFlag& right = kRightFlags[flag];
    // The chosen text is turned back into a state for the flag's kind, and only that flag's bits
    // change.
    SetFlagState(m_masks.masks, right.mask, ReadRightFlagState(stateText, right.kind));
    m_pending = true;
}

bool RightTemplateEditing::StoreChange(RowChangeKind kind, const std::string& statement,
                                       std::uint32_t* newId) {
    EditorSaveContext context{m_session, m_prompter};
    RowChange change;
    change.row = 0;
    change.kind = kind;
    change.statement = statement;
    change.errorText = kStatementFailedText;
    // The statement goes through SaveFlaggedRows as a single change on row 0, so it is stored with
    // its audit row like the other editors' saves.
    const FlaggedRowsResult result = SaveFlaggedRows(context, {change});
    // Only an insert passes newId, which receives the id the store reports.
    if (result.stored && newId != nullptr && !result.changes.empty())
        *newId = result.changes.front().newId;
    return result.stored;
}

bool RightTemplateEditing::Save() {
    if (!IsEditable())
        return false;
    const std::uint32_t id = SelectedId();
    if (!StoreChange(RowChangeKind::kUpdate, BuildTemplateUpdate(id, m_name, m_masks), nullptr))
        return false;
    // Reloading with the same id reselects the saved template, reads it again and clears pending.
    LoadTemplateList(id);
    return true;
}

bool RightTemplateEditing::CreateTemplate() {
    std::uint32_t id = 0;
    if (!StoreChange(RowChangeKind::kInsert, BuildTemplateInsert(), &id))
        return false;
    // The list is reread so the new template is selected by its id.
    LoadTemplateList(id);
    return true;
}

RightTemplateEditing::Usage RightTemplateEditing::CheckUsage() {
    if (!OpenEditorSession(m_session, m_prompter))
        return Usage::kUnknown;
    const SqlSessionCloser closer(m_session);
    bool used = false;
    const ISqlSession::ReadResult read =
        m_session.Read(BuildTemplateInUseSelect(SelectedId()), [&used](const ResultRow&) { used = true; });
    if (!CheckRead(read, m_prompter))
        return Usage::kUnknown;
    return used ? Usage::kInUse : Usage::kFree;
}

bool RightTemplateEditing::DeleteTemplate() {
    if (!IsEditable())
        return false;
    if (!StoreChange(RowChangeKind::kDelete, BuildTemplateDelete(SelectedId()), nullptr))
        return false;
    // After a delete, the template of kNoRightsTemplateId is shown.
    LoadTemplateList(kNoRightsTemplateId);
    return true;
}
