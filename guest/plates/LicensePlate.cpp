/*
 * Text helpers for guest registration: plate normalisation, barcode cleanup, note building and
 * removing one plate from a stored plate list.
 */
#include "guest/plates/LicensePlate.h"

#include <sstream>

std::string NormalizeLicensePlate(std::string_view text) {
    std::string plate;
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            plate += c;
    }
    return plate;
}

std::string ParkingTicketBarcode(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // Trims blanks at both ends. The all-blank case has already returned empty.
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    std::string barcode;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "ö" and "Ö" in UTF-8.
        if (text[i] == '\xC3' && i + 1 < text.size() && (text[i + 1] == '\xB6' || text[i + 1] == '\x96')) {
            barcode += '0';
            // Skips the second byte, so the two-byte letter becomes a single '0'.
            ++i;
        } else {
            barcode += text[i];
        }
    }
    return barcode;
}

std::string ExtendGuestNote(const std::string& note, const std::string& parkingTicket,
                            const std::string& plateAsTyped) {
    std::string extended = note;
    if (!parkingTicket.empty())
        extended += "; Jegyszám: " + parkingTicket;
    if (!plateAsTyped.empty())
        extended += "; Rendszám: " + plateAsTyped;
    return extended;
}

std::string RemovePlateToken(std::string_view plates, std::string_view plate) {
    std::istringstream tokens{std::string(plates)};
    std::string kept;
    // operator>> splits on any whitespace run, and kept tokens are joined with single spaces.
    for (std::string token; tokens >> token;) {
        // Only the token is normalised here; the plate is compared as given, so it must already be
        // normalised to match anything.
        if (NormalizeLicensePlate(token) == plate)
            continue;
        kept += (kept.empty() ? "" : " ") + token;
    }
    return kept;
}
