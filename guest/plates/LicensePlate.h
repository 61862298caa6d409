#pragma once

#include <string>
#include <string_view>

// A licence plate as stored and compared: letters a-z upper-cased, every character other than 0-9
// and A-Z dropped ("abc-123" -> "ABC123"; accented letters go too).
std::string NormalizeLicensePlate(std::string_view text);

// A parking ticket's barcode as typed or scanned: trimmed, with 'ö' read as '0' (a Hungarian keyboard
// layout puts it where the scanner means the digit).
std::string ParkingTicketBarcode(std::string_view text);

// The registration's note with the parking ticket and the plate as typed appended.
std::string ExtendGuestNote(const std::string& note, const std::string& parkingTicket,
                            const std::string& plateAsTyped);

// `users`.`licensePlate` without the plate: only whole blank-separated plates equal to it (after
// normalisation) go, so "AB12 XAB123" losing "AB12" keeps "XAB123"; blanks are collapsed.
std::string RemovePlateToken(std::string_view plates, std::string_view plate);
