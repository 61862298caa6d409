/*
 * Small reads on an ISqlSession: the first row of a statement, the last insert id, and clearing a
 * chain tail whose row is gone.
 */
#include "guest/GuestSqlReads.h"

#include "views/frame/ISqlSession.h"

std::optional<ResultRow> FirstRow(ISqlSession& session, const std::string& statement) {
    std::optional<ResultRow> first;
    if (session.Read(statement, [&](const ResultRow& row) {
            // Later rows still arrive here but are ignored.
            if (!first)
                first = row;
        }) != ISqlSession::ReadResult::kRead)
        return std::nullopt;
    return first;
}

std::optional<std::uint32_t> LastInsertId(ISqlSession& session) {
    const auto row = FirstRow(session, "SELECT LAST_INSERT_ID()");
    // A zero id is treated the same as a failed read.
    if (!row || row->Unsigned(0) == 0)
        return std::nullopt;
    return row->Unsigned(0);
}

void DropVanishedChainTail(ISqlSession& session, std::uint32_t& chainTail) {
    // A tail of 0 is never looked up; a failed read also resets it, since FirstRow gives nothing
    // then.
    if (chainTail != 0 &&
        !FirstRow(session, "SELECT `id` FROM `guests` WHERE `id`=" + std::to_string(chainTail)))
        chainTail = 0;
}
