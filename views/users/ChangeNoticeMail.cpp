/*
 * Builds the parts of the mail that tells a user about a change. The body is an HTML table of the
 * columns whose bits are set in the mask. The recipient address is trimmed and rejected when it
 * could not stand alone in the envelope. The subject is the server name with its line breaks
 * removed.
 */
#include "views/users/ChangeNoticeMail.h"

#include "common/MarkupText.h"

#include <algorithm>

namespace {

// A 64-bit mask has bits 0 to 63, one per column.
constexpr int kMaskBits = 64;

void AppendEscaped(std::string& out, std::string_view text) {
    out += EscapeMarkupText(text, true);
}

} // namespace

std::string BuildChangeNoticeBody(const std::string& serverName, const std::string& serverDescription,
                                  const std::vector<std::string>& headers,
                                  const std::function<std::string(int column)>& cellOf, std::uint64_t mask) {
    std::string body = "<html><body><center><b><big>";
    // The server's name and description are the site's own settings, taken as they stand.
    body += serverName + "</big><br>";
    if (!serverDescription.empty())
        body += serverDescription + "<br>";
    body += "</b><br><table>";
    // With 70 headers only columns 0 to 63 are looked at.
    const int columns = std::min(static_cast<int>(headers.size()), kMaskBits);
    for (int column = 0; column < columns; ++column) {
        // Example: mask 0x5 lists columns 0 and 2 only. kAlwaysListedColumns (0x3) ORed into a
        // mask keeps the id and the name in every notice.
        if ((mask & (std::uint64_t{1} << column)) == 0)
            continue;
        body += "<tr><td align=right>";
        AppendEscaped(body, headers[static_cast<std::size_t>(column)]);
        body += ": </td><td>";
        // cellOf is called only for the columns that are listed.
        AppendEscaped(body, cellOf(column));
        body += "</td></tr>";
    }
    return body + "</table></center></body></html>";
}

std::string ChangeNoticeRecipient(std::string_view email) {
    // Only spaces and tabs are trimmed. Empty or all-blank input gives an empty result.
    const auto first = email.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = email.find_last_not_of(" \t");
    const std::string_view address = email.substr(first, last - first + 1);
    // Anything that could end the address in the envelope or start a new header or command.
    if (address.find_first_of("\r\n<> \t") != std::string_view::npos)
        return {};
    return std::string(address);
}

std::string ChangeNoticeSubject(std::string_view serverName) {
    std::string subject;
    // Drops every CR and LF and keeps all other characters. Example: "Main\r\nGate" gives
    // "MainGate".
    for (const char c : serverName) {
        if (c != '\r' && c != '\n')
            subject += c;
    }
    return subject;
}
