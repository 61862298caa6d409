#pragma once

#include <string>

class ISqlSession;

// The supervisor's authorisation of an extra guest discount. The name and password are checked by the
// server's own login on a link of their own, never compared inside a statement; then the right
// template of that operator must hold the admin flag as an edit right.

// Logs in as the typed operator on a fresh link and leaves again; true when the server took the login.
class ISupervisorLogin {
public:
    virtual ~ISupervisorLogin() = default;
    virtual bool LogsIn(const std::string& name, const std::string& password) = 0;
};

enum class SupervisorAnswer {
    kGranted,
    kRefused, // wrong name or password, or no admin edit right
    kNoLink,  // the server could not be reached
};

// The right template's edit rights of an operator, by name.
std::string SupervisorRightsStatement(const std::string& name);

SupervisorAnswer CheckSupervisor(ISupervisorLogin& login, ISqlSession& session, const std::string& name,
                                 const std::string& password);
