/*
 * Loads the choice texts that tests expect into the shared language table and the yes/no choices.
 */
#include "tests/views/support/UserChoiceTexts.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"

#include <initializer_list>
#include <utility>

void AddUserChoiceTexts() {
    // Adds eight key and text pairs to g_languageTable, in the order listed.
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"common_male", "Férfi"},
                                                                    {"common_female", "Nő"},
                                                                    {"common_outside", "Kint"},
                                                                    {"common_notDefined", "Nincs"},
                                                                    {"common_disabled", "Tiltva"},
                                                                    {"common_fixedTerm", "Határozott"},
                                                                    {"common_indefinite", "Határozatlan"},
                                                                    {"common_disposable", "Eldobható"}})
        g_languageTable.Add(key, text);
    // Replaces g_yesNoChoices with two entries, each text carrying its index in brackets. This is
    // global state, so it stays in place for every later test in the process.
    g_yesNoChoices = {"[0] Nem", "[1] Igen"};
}
