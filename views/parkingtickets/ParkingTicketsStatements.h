#pragma once

#include <cstdint>
#include <string>

// The minutes of one time unit, read by every fill of the view.
std::string BuildParkingTimeUnitStatement();
// The valid parking tickets with the filter condition.
std::string BuildParkingTicketsSelect(const std::string& filterSql);

// The guard of the ticket a change is sent for (see RowGuard.h).
std::string BuildParkingTicketGuard(const std::string& barcode, const std::string& server);
// A deletion as it is sent (the ticket of this barcode issued by this server), and the form the audit
// table records instead: the ticket of this barcode when the executing server's login name is this
// server.
std::string BuildParkingTicketDelete(const std::string& barcode, const std::string& server);
std::string BuildParkingTicketDeleteAudit(const std::string& barcode, const std::string& server);
// Event 34: the ticket was deleted by `deleter`.
std::string BuildTicketDeletedEvent(const std::string& barcode, const std::string& licensePlate,
                                    const std::string& deleter);

// The units given by a change of the free units (the new units less the stored ones), kept by the
// server for the event until the update is stored.
std::string BuildFreeUnitsGivenCapture(std::uint32_t units, const std::string& barcode,
                                       const std::string& server);
// The change of the free units as it is sent, and the form the audit table records instead.
std::string BuildFreeUnitsUpdate(std::uint32_t units, const std::string& barcode, const std::string& server);
std::string BuildFreeUnitsUpdateAudit(std::uint32_t units, const std::string& barcode,
                                      const std::string& server);
// Event 36: `issuer` gave the captured units.
std::string BuildFreeUnitsGivenEvent(const std::string& barcode, const std::string& issuer);
