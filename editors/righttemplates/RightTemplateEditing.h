#pragma once

#include "common/RightFlags.h"
#include "editors/frame/ChoiceList.h"
#include "editors/frame/EditorSavers.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IPrompter;
class ISqlSession;

// The right template editor without its window: the templates to choose from (the fixed "-" and
// "Supervisor", then the table's by id), the one shown with its name and masks, and the operator's
// pending edits of it. Every change is stored with its audit row; a failure shows its box and keeps
// the edits pending.
class RightTemplateEditing {
public:
    enum class Usage { kFree, kInUse, kUnknown };

    RightTemplateEditing(ISqlSession& session, IPrompter& prompter);

    // Reads the templates again and shows the one of that id (the first when it is not among them).
    // When the list cannot be read, what is shown stays.
    void LoadTemplateList(std::uint32_t selectId);
    // Shows the template at that place of the choice.
    void Select(std::size_t index);
    // Shows the selected template as stored: its masks read again (kept when they cannot be read),
    // its name from the choice, nothing pending.
    void LoadTemplate();

    const ChoiceList& Templates() const { return m_templates; }
    std::size_t SelectedIndex() const { return m_selected; }
    std::uint32_t SelectedId() const;
    // The fixed templates 0 and 1 are neither changed nor deleted.
    bool IsEditable() const { return SelectedId() > kSupervisorTemplateId; }
    const std::string& Name() const { return m_name; }
    const RightTemplateMasks& Masks() const { return m_masks; }
    // The state text of a flag of kRightFlags as the template has it.
    std::string StateText(std::size_t flag) const;
    bool IsPending() const { return m_pending; }

    // Edits of an editable template; each makes the template pending.
    void SetName(std::string name);
    void SetFlagStateText(std::size_t flag, std::string_view stateText);

    // Stores the pending edits and shows the template as stored; false keeps them pending.
    bool Save();
    // Stores a new template (no name, no rights) and shows it; false when it could not be stored.
    bool CreateTemplate();
    // Whether an operator works under the selected template; kUnknown when it could not be read.
    Usage CheckUsage();
    // Deletes the selected template and shows the first; false when it could not be deleted.
    bool DeleteTemplate();

private:
    bool StoreChange(RowChangeKind kind, const std::string& statement, std::uint32_t* newId);

    ISqlSession& m_session;
    IPrompter& m_prompter;
    ChoiceList m_templates;
    std::size_t m_selected = 0;
    std::string m_name;
    RightTemplateMasks m_masks;
    bool m_pending = false;
};
