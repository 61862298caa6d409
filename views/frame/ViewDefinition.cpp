/*
 * Supplies the defaults every view shares: the edit permission from the catalogue and the
 * session's edit rights, the empty-result notice, and a popup titled from the catalogue.
 */
#include "views/frame/ViewDefinition.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "views/frame/SaveSection.h"
#include "views/frame/ViewCatalogue.h"

bool ViewDefinition::MayEdit() const {
    return MayEditView(m_view, g_editRights);
}

std::string ViewDefinition::EmptyResultText() const {
    return g_languageTable.GetText("message_noRecordInTable");
}

ListPopupSettings ViewDefinition::Popup(const TextLookup& text) const {
    const ViewCatalogueEntry* entry = CatalogueEntry(m_view);
    // A view outside the catalogue gets an empty title key rather than dereferencing a null entry.
    return ListPopupSettings::ForView(text, entry != nullptr ? entry->titleKey : "", MayEdit());
}
