#pragma once

#include "views/frame/SaveSection.h"

// Saves the operators view, without audit rows (the rows hold credentials): an operator bound to a firm
// keeps every row in that firm; the LDAP name and the password are written only where their cell was
// typed into. When the logged-in operator's own row was written or deleted, a wholly successful save
// ends with a message and a new login.
class OperatorsSaveSection final : public SaveSection {
public:
    OperatorsSaveSection();

    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;
    void AfterSave(SaveContext& context) override;

private:
    bool m_ownRowSaved = false;
};

inline constexpr const char* kOwnSettingsChangedText =
    "Az Ön beállításai megváltoztak, kérem jelentkezzen be újra!";
// After "A(z) "name" nevű felhasználó": a row without a password and without an LDAP name.
inline constexpr const char* kNoCredentialText =
    " jelszó és LDAP név nélkül nem menthető, mert senki sem jelentkezhetne be vele!";
