#pragma once

#include "views/frame/SaveSection.h"
#include "views/users/UsersOperatorKind.h"
#include "views/users/UsersStatements.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The values of a user as the fill loaded them that the server itself changes meanwhile (payments,
// entries counted at the doors): the save writes them only when the operator changed them.
struct LoadedUserCounters {
    std::string accountBalance;
    std::string numAccessRightsLeft;
};
using LoadedUsers = std::unordered_map<std::uint32_t, LoadedUserCounters>;

// What the users section needs of the fill and the session.
struct UsersSaveSettings {
    UsersOperatorKind kind;
    // The operator's firm; 0 for an operator bound to none.
    std::uint32_t operatorFirmId = 0;
    // The language's text of a male user (the sex choice that reads back as 1).
    std::string maleText;
    // The headers of the columns, in column order, for the change notices.
    std::vector<std::string> headers;
    std::shared_ptr<const LoadedUsers> loaded;
};

// Saves the users view: a deleted user is cleared in place and the user's photo deleted from the file
// store, unless the user still has money on the account; a recorder cannot add a user without a
// door group and writes fewer columns; a changed user whose change mask is set gets a change notice
// by mail once the change is stored. An operator bound to a firm writes users of that firm only.
class UsersSaveSection final : public SaveSection {
public:
    explicit UsersSaveSection(UsersSaveSettings settings);

    std::optional<ReferenceCheck> DeletionCheck(const ListRow& row) const override;
    RowStatements DeleteStatements(const ListRow& row) override;
    std::optional<std::string> WriteRefusal(const ListRow& row, SaveContext& context) override;
    RowStatements WriteStatements(const ListRow& row) override;
    void AfterRowStored(const ListRow& row, RowTreatment treatment, SaveContext& context) override;

    // The user's values as the row's cells give them (the id 0 for a new user).
    UserValues ValuesOf(const ListRow& row, std::uint32_t id) const;

private:
    void SendChangeNotice(const ListRow& row, std::uint32_t id, SaveContext& context) const;

    UsersSaveSettings m_settings;
};

// The questions and error texts of the users section (%s: the user's name).
std::string UserBalanceQuestion(std::uint32_t id, const std::string& name);
std::string UserWithoutDoorGroupQuestion(std::uint32_t id, const std::string& name);
