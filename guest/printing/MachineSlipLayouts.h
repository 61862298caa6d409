#pragma once

#include "common/SystemTime.h"
#include "guest/printing/CTicketLayoutFrame.h"
#include "guest/printing/CTicketPrintTexts.h"

#include <optional>
#include <string>

class CTicketPrinter;

// What a payment machine holds, as the status slips list it.
struct MachineStorageLevels {
    std::string coinTubes; // the coin tubes' levels as one text
    unsigned coinBox = 0;
    unsigned noteBox = 0;
    unsigned machineTotal = 0;
};

// The slips printed when a payment machine's coin tubes are refilled or one of its money stores is
// emptied. Each draws on the printer's open job and returns the slip's bottom in whole millimetres,
// or 0, drawing nothing, when given no printer or one without an open job. Without a print time the
// local time now is printed. They carry no code and, unframed, no marks.

int PrintCoinTubeRefillSlip(CTicketPrinter* printer, const CTicketPrintTexts& texts, unsigned serial,
                            const std::string& refilledBy, const std::string& refilledAmount,
                            const std::optional<SYSTEMTIME>& printTime, const TicketPlacement& placement);

// `storageName` is the store's name in capitals ("ÉRMETÁROLÓ"): the headline reads "<store> ÜRÍTÉSE".
int PrintEmptyingSlip(CTicketPrinter* printer, const CTicketPrintTexts& texts, unsigned serial,
                      const std::string& emptiedBy, const std::string& storageName,
                      const std::string& emptiedContent, const std::optional<SYSTEMTIME>& printTime,
                      const TicketPlacement& placement);

// The same slips followed by the machine's storage levels; the refill one has no serial.
int PrintCoinTubeRefillStatusSlip(CTicketPrinter* printer, const CTicketPrintTexts& texts,
                                  const std::string& refilledBy, const std::string& refilledAmount,
                                  const MachineStorageLevels& levels,
                                  const std::optional<SYSTEMTIME>& printTime,
                                  const TicketPlacement& placement);
int PrintEmptyingStatusSlip(CTicketPrinter* printer, const CTicketPrintTexts& texts, unsigned serial,
                            const std::string& emptiedBy, const std::string& storageName,
                            const std::string& emptiedContent, const MachineStorageLevels& levels,
                            const std::optional<SYSTEMTIME>& printTime, const TicketPlacement& placement);
