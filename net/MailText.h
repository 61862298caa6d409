#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// The texts of an outgoing mail: recipients, the Date header, the message with its header block.
// Nothing from the caller can end a header line or a command early: line breaks and other control
// characters are taken out of addresses and header values.

// Splits a recipients text at ';' and ',' into addresses, dropping blanks, other white space,
// control characters, '<' and '>' and empty parts; the order stays.
std::vector<std::string> ParseMailRecipients(std::string_view recipients);

// An address for a command or a header: white space, control characters, '<' and '>' removed.
std::string CleanMailAddress(std::string_view address);

// A header value on one line: every control character (line breaks included) becomes a blank.
std::string CleanHeaderText(std::string_view text);

// "Tue, 14 Nov 2023 22:13:20 +0100": the local time of the moment, English names, and the offset of
// local time from UTC then (daylight saving included).
std::string FormatMailDate(std::chrono::system_clock::time_point moment);

// A subject as a header value: plain ASCII stays as it is; other text goes as UTF-8 encoded words
// ("=?utf-8?B?...?="), folded so that no encoded word is longer than the mail format allows.
std::string EncodeMailSubject(std::string_view subject);

// The body for the DATA phase: every line ends in CR LF (a lone CR or LF becomes one), and a line
// that starts with '.' gets another in front, so that nothing in it can end the data early.
std::string PrepareMailBody(std::string_view body);

struct MailMessage {
    std::string from;
    std::vector<std::string> to; // the recipients the server accepted
    std::string subject;
    std::string date;
    bool html = false;
    std::string mailerName;
    std::string contentLanguage;
    std::string body;
};

// The whole DATA text: header block, empty line, prepared body, and the closing "\r\n.\r\n".
std::string BuildMailMessage(const MailMessage& message);
