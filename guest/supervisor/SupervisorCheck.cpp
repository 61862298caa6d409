/*
 * Authorises a supervisor in two steps: the login must succeed on its own link, then the right
 * template of that name must carry the admin right. Failing to open or read the session gives
 * kNoLink, not a refusal.
 */
#include "guest/supervisor/SupervisorCheck.h"

#include "common/RightFlags.h"
#include "common/SqlText.h"
#include "views/frame/ISqlSession.h"

#include <optional>

std::string SupervisorRightsStatement(const std::string& name) {
    return "SELECT rt.rightsEditor FROM righttemplates rt WHERE rt.id=(SELECT i.rightTemplateId FROM "
           "installers i "
           "WHERE i.name='" +
           EscapeSqlString(name) + "' LIMIT 1) LIMIT 1";
}

SupervisorAnswer CheckSupervisor(ISupervisorLogin& login, ISqlSession& session, const std::string& name,
                                 const std::string& password) {
    if (!login.LogsIn(name, password))
        return SupervisorAnswer::kRefused;
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return SupervisorAnswer::kNoLink;
    SqlSessionCloser closer(session);
    std::optional<std::uint32_t> rights;
    if (session.Read(SupervisorRightsStatement(name), [&rights](const ResultRow& row) {
            // Only the first row counts; with no row, rights stays empty and the answer is
            // kRefused.
            if (!rights)
                rights = row.Unsigned(0);
        }) != ISqlSession::ReadResult::kRead)
        return SupervisorAnswer::kNoLink;
    return rights && HasRight(*rights, RightMask::kAdmin) ? SupervisorAnswer::kGranted
                                                          : SupervisorAnswer::kRefused;
}
