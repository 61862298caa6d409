#pragma once

#include "views/frame/CServerSqlSession.h"

#include <functional>
#include <string>

class CServerConnection;

// The server link as the save uses it, with the link cut just before the first statement that starts
// with a given text: that statement and the rest of the sequence fail as on a lost link. The client
// drops the link unless `cut` cuts it otherwise (the stand-in stopped, say).
class LinkCuttingSession final : public ISqlSession {
public:
    LinkCuttingSession(CServerConnection& connection, std::string cutBefore, std::function<void()> cut = {});

    OpenResult Open() override;
    void Close() override;
    bool Execute(std::string_view statement) override;
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override;
    bool NotifyShareSettingsChanged() override;
    bool DeleteStoredFile(const std::string& path) override;

private:
    CServerConnection& m_connection;
    CServerSqlSession m_session;
    std::string m_cutBefore;
    std::function<void()> m_cut;
};
