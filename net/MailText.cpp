/*
 * Builds the text of an outgoing mail for the DATA phase. Addresses and header values pass through
 * the noise and control-character filters, so none can break a header line. The subject becomes
 * UTF-8 encoded words only when it holds a byte of 0x80 or above. The body is normalised to CR LF
 * lines and dot-stuffed. BuildMailMessage joins these into one header block, an empty line, the
 * body and the closing dot line.
 */
#include "net/MailText.h"

#include "common/Base64.h"

#include <algorithm>
#include <ctime>

namespace {

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool IsAddressNoise(unsigned char c) {
    return IsControl(c) || c == ' ' || c == '<' || c == '>';
}

std::string TwoDigits(unsigned value) {
    // Only the last two decimal digits are kept: 7 gives "07" and 123 gives "23".
    return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// The length of the longest prefix of at most `limit` bytes that ends on a UTF-8 character boundary.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text.size();
    std::size_t length = limit;
    // Steps back while the byte at `length`, the first one left out, is a continuation byte
    // (10xxxxxx), so the cut falls before a lead byte. For example, limit 45 with a two-byte
    // character at bytes 44 and 45 gives 44.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    // When the continuation bytes reach back to the start there is no boundary to fall back to, so
    // the cut stays at `limit`.
    return length > 0 ? length : limit;
}

} // namespace

std::string CleanMailAddress(std::string_view address) {
    std::string clean;
    for (char c : address) {
        if (!IsAddressNoise(static_cast<unsigned char>(c)))
            clean += c;
    }
    return clean;
}

std::string CleanHeaderText(std::string_view text) {
    std::string clean(text);
    std::replace_if(
        clean.begin(), clean.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); }, ' ');
    return clean;
}

std::vector<std::string> ParseMailRecipients(std::string_view recipients) {
    std::vector<std::string> addresses;
    std::string current;
    for (char c : recipients) {
        // A separator ends the address so far. ";;" or a trailing "," adds nothing because empty
        // parts are dropped, so "a@x; <b@y>,," gives "a@x" and "b@y".
        if (c == ';' || c == ',') {
            if (!current.empty())
                addresses.push_back(std::move(current));
            current.clear();
        } else if (!IsAddressNoise(static_cast<unsigned char>(c))) {
            current += c;
        }
    }
    if (!current.empty())
        addresses.push_back(std::move(current));
    return addresses;
}

std::string FormatMailDate(std::chrono::system_clock::time_point moment) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the offset in seconds east of UTC for that local time. For example, -19800
    // gives -330 minutes, absoluteOffset 330 and the text "-0530".
    const long offsetMinutes = local.tm_gmtoff / 60;
    const unsigned absoluteOffset = static_cast<unsigned>(offsetMinutes < 0 ? -offsetMinutes : offsetMinutes);
    return std::string(kDays[local.tm_wday]) + ", " + TwoDigits(static_cast<unsigned>(local.tm_mday)) + " " +
           kMonths[local.tm_mon] + " " + std::to_string(local.tm_year + 1900) + " " +
           TwoDigits(static_cast<unsigned>(local.tm_hour)) + ":" +
           TwoDigits(static_cast<unsigned>(local.tm_min)) + ":" +
           TwoDigits(static_cast<unsigned>(local.tm_sec)) + " " + (offsetMinutes >= 0 ? "+" : "-") +
           TwoDigits(absoluteOffset / 60) + TwoDigits(absoluteOffset % 60);
}

std::string EncodeMailSubject(std::string_view subject) {
    const std::string clean = CleanHeaderText(subject);
    if (std::none_of(clean.begin(), clean.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return clean;
    // 45 bytes give 60 Base64 characters: with "=?utf-8?B?" and "?=" a word stays within 75.
    constexpr std::size_t kBytesPerWord = 45;
    std::string encoded;
    std::string_view rest = clean;
    while (!rest.empty()) {
        const std::size_t length = Utf8PrefixLength(rest, kBytesPerWord);
        // Each word after the first starts a folded line: CR LF followed by a blank continues the
        // header.
        if (!encoded.empty())
            encoded += "\r\n ";
        encoded += "=?utf-8?B?" + Base64Encode(rest.substr(0, length)) + "?=";
        rest.remove_prefix(length);
    }
    return encoded;
}

std::string PrepareMailBody(std::string_view body) {
    std::string prepared;
    prepared.reserve(body.size() + body.size() / 32 + 2);
    bool lineStart = true;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair counts as one break, so it is not doubled, while a lone CR or LF still
            // becomes CR LF.
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
            prepared += "\r\n";
            lineStart = true;
            continue;
        }
        // ".end" goes out as "..end", so a line holding a single dot inside the body cannot end
        // the data.
        if (lineStart && c == '.')
            prepared += '.';
        prepared += c;
        lineStart = false;
    }
    return prepared;
}

std::string BuildMailMessage(const MailMessage& message) {
    std::string to;
    // Recipients are joined as "<a@x>, <b@y>". An empty list leaves the To value empty.
    for (const std::string& address : message.to)
        to += (to.empty() ? "<" : ", <") + CleanMailAddress(address) + ">";
    // Texts inside the program are UTF-8, and the mail says so.
    return "From: <" + CleanMailAddress(message.from) + ">\r\nTo: " + to +
           "\r\nSubject: " + EncodeMailSubject(message.subject) +
           "\r\nDate: " + CleanHeaderText(message.date) + "\r\nMIME-Version: 1.0\r\nContent-Type: text/" +
           (message.html ? "html" : "plain") +
           "; charset=utf-8\r\nX-Mailer: " + CleanHeaderText(message.mailerName) +
           "\r\nContent-Language: " + CleanHeaderText(message.contentLanguage) + "\r\n\r\n" +
           PrepareMailBody(message.body) + "\r\n.\r\n";
}
