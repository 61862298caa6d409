#pragma once

#include "app/exports/IExportQueries.h"
#include "net/CQuerySequence.h"

class CServerConnection;

// The export's statements on a slot of the server link; the slot is closed when this object goes,
// whatever happened (also after the slot failed to open).
class CServerExportQueries final : public IExportQueries {
public:
    CServerExportQueries(CServerConnection& connection, int slot);

    Opening Open() override;
    Reading Read(const std::string& statement, std::vector<std::vector<std::string>>& rows) override;

private:
    CServerConnection& m_connection;
    CQuerySequence m_sequence;
};
