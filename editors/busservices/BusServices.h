#pragma once

#include "editors/frame/EditorSavers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ISqlSession;

// The bus services (`busservices`) that operators are bound to. List columns by id; the card code is
// also shown as its upper and lower 16 bits.
inline constexpr int kBusIdColumn = 0;
inline constexpr int kBusNameColumn = 1;
inline constexpr int kBusCapacityColumn = 2;
inline constexpr int kBusNoteColumn = 3;
inline constexpr int kBusCardCodeColumn = 4;
inline constexpr int kBusHighHalfColumn = 5;
inline constexpr int kBusLowHalfColumn = 6;

struct BusService {
    std::uint32_t id = 0;
    std::string name;
    std::string capacity;
    std::string note;
    std::uint32_t cardCode = 0;
};

std::string BusServicesStatement();
std::vector<BusService> LoadBusServices(ISqlSession& session);
// The cells of a service's row, columns 0 to 6.
std::vector<std::string> BusServiceCells(const BusService& service);

// The card-code cell after one of the three card cells was edited: the card code itself, or one of
// its halves, a half above 65535 taken as 65535; the other half is kept. Nothing for another column.
std::optional<std::uint32_t> CardCodeAfterEdit(int column, std::string_view cardCodeCell,
                                               std::string_view editedCell);

class BusServiceStatements final : public FlaggedRowStatements {
public:
    std::uint32_t RecordId(const ListRow& row) const override;
    std::string DeleteStatement(const ListRow& row, std::uint32_t id) const override;
    std::string UpdateStatement(const ListRow& row, std::uint32_t id) const override;
    std::string InsertStatement(const ListRow& row) const override;
    std::string ErrorText(const ListRow& row, RowChangeKind kind) const override;
};
