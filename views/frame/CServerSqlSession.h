#pragma once

#include "views/frame/ISqlSession.h"

class CServerConnection;

// A statement sequence on one query slot of the server link. Open connects (a ping while the link is
// alive, a rebuilt link and login when it is dead) and opens the slot; statements after that never
// reconnect on their own, so that a link lost in the middle of a sequence fails the rest of it rather
// than running it on a new database session.
class CServerSqlSession final : public ISqlSession {
public:
    CServerSqlSession(CServerConnection& connection, int slot) : m_connection(connection), m_slot(slot) {}
    ~CServerSqlSession() override;

    OpenResult Open() override;
    void Close() override;
    bool Execute(std::string_view statement) override;
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override;
    bool NotifyShareSettingsChanged() override;
    bool DeleteStoredFile(const std::string& path) override;

private:
    CServerConnection& m_connection;
    int m_slot;
    bool m_open = false;
};
