#include "net/CSmtpMailer.h"

#include "common/Base64.h"
#include "net/MailText.h"
#include "platform/core/Clock.h"

#include <chrono>

namespace {

constexpr const char* kCannotConnect = "Cannot connect to host!";
constexpr const char* kNoAnswer = "Connection estabilished but no any answer!";
constexpr const char* kNotSmtp = "Server is busy or not SMTP server!";
constexpr const char* kTlsFailed = "TLS handshake failed!\r\n";
constexpr const char* kTlsUnverified = "TLS: the server's certificate could not be verified; the mail goes "
                                       "over the encrypted link all the same.\r\n";
constexpr const char* kNoTlsForLogin =
    "The server offers no STARTTLS: the SMTP login is not sent over an unencrypted link.\r\n";
// A reply longer than this is not an SMTP reply.
constexpr std::size_t kMaxReplyBytes = 64 * 1024;

int ReplyCode(std::string_view line) {
    if (line.size() < 3)
        return 0;
    int code = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return 0;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

// A reply's lines after the first one of an EHLO reply name the server's extensions.
bool OffersExtension(const std::string& ehloReply, std::string_view keyword) {
    std::size_t lineStart = 0;
    while (lineStart < ehloReply.size()) {
        const std::size_t lineEnd = ehloReply.find('\n', lineStart);
        std::string_view line = std::string_view(ehloReply).substr(lineStart, lineEnd - lineStart);
        if (line.size() > 4) {
            line.remove_prefix(4);
            if (line.starts_with(keyword) && (line.size() == keyword.size() || line[keyword.size()] == ' ' ||
                                              line[keyword.size()] == '\r'))
                return true;
        }
        if (lineEnd == std::string::npos)
            break;
        lineStart = lineEnd + 1;
    }
    return false;
}

} // namespace

CSmtpMailer::CSmtpMailer(const std::string& host, bool useAuthentication, const std::string& loginName,
                         const std::string& password, std::uint16_t port, const std::string& mailerName) {
    SetServer(host, useAuthentication, loginName, password, port, mailerName);
}

void CSmtpMailer::SetServer(const std::string& host, bool useAuthentication, const std::string& loginName,
                            const std::string& password, std::uint16_t port, const std::string& mailerName) {
    m_host = host;
    m_useAuthentication = useAuthentication;
    m_loginName = loginName;
    m_password = password;
    m_port = port;
    m_mailerName = CleanHeaderText(mailerName);
}

bool CSmtpMailer::Send(const std::string& from, const std::string& recipients, const std::string& subject,
                       const std::string& body, const std::string& contentLanguage, bool html) {
    const std::vector<std::string> addresses = ParseMailRecipients(recipients);
    m_lastError = kCannotConnect;
    m_unread.clear();
    if (!m_link.Connect(m_host, m_port, kWaitMs))
        return false;
    if (!Greet() || !SayHello()) {
        m_link.Close();
        return false;
    }
    bool sent = false;
    if (!m_useAuthentication || Authenticate())
        sent = SendMessage(from, addresses, subject, body, contentLanguage, html);
    Quit();
    return sent;
}

bool CSmtpMailer::Greet() {
    const Reply greeting = ReadReply();
    if (greeting.code == 0 && greeting.text.empty()) {
        m_lastError = kNoAnswer;
        return false;
    }
    if (greeting.code != 220) {
        m_lastError = kNotSmtp;
        return false;
    }
    m_lastError = greeting.text;
    return true;
}

// EHLO learns whether the server offers STARTTLS; a server that does not know EHLO gets HELO.
bool CSmtpMailer::SayHello() {
    const Reply ehlo = Command("EHLO " + m_mailerName + "\r\n");
    if (ehlo.code == 250)
        return SecureIfOffered(ehlo.text);
    if (ehlo.code < 500 || ehlo.code > 504)
        return false;
    return Command("HELO " + m_mailerName + "\r\n").code == 250;
}

// Once the server offers TLS the dialogue goes on only over TLS. A login goes only to a server whose
// certificate verifies. Without a login a certificate that does not verify (a site relay with a
// certificate of its own making) still gets the mail: the encrypted link is no worse than the plain
// one, and the transcript says that the server was not verified.
bool CSmtpMailer::SecureIfOffered(const std::string& extensions) {
    if (!OffersExtension(extensions, "STARTTLS"))
        return true;
    if (Command("STARTTLS\r\n").code != 220)
        return false;
    // Bytes sent before the handshake were not protected by it: a server (or someone in between)
    // that sends them is not to be trusted.
    const TlsPeerCheck check = m_useAuthentication ? TlsPeerCheck::Require : TlsPeerCheck::ReportOnly;
    if (!m_unread.empty() || !m_link.StartTls(kWaitMs, check)) {
        m_lastError += kTlsFailed;
        return false;
    }
    if (!m_link.IsPeerVerified())
        m_lastError += kTlsUnverified;
    return Command("EHLO " + m_mailerName + "\r\n").code == 250;
}

// The login goes only over TLS: a server that offers no STARTTLS (or whose offer someone in between
// removed) gets no credentials. Credentials go out only while the server asks for them.
bool CSmtpMailer::Authenticate() {
    if (!m_link.IsTls()) {
        m_lastError += kNoTlsForLogin;
        return false;
    }
    return Command("AUTH LOGIN\r\n").code == 334 && Command(Base64Encode(m_loginName) + "\r\n").code == 334 &&
           Command(Base64Encode(m_password) + "\r\n", true).code == 235;
}

bool CSmtpMailer::SendMessage(const std::string& from, const std::vector<std::string>& recipients,
                              const std::string& subject, const std::string& body,
                              const std::string& contentLanguage, bool html) {
    MailMessage message;
    message.from = CleanMailAddress(from);
    if (Command("MAIL FROM: <" + message.from + ">\r\n").code != 250)
        return false;
    for (const std::string& address : recipients) {
        if (Command("RCPT TO: <" + address + ">\r\n").code == 250)
            message.to.push_back(address);
    }
    if (message.to.empty() || Command("DATA\r\n").code != 354)
        return false;
    message.subject = subject;
    message.date = FormatMailDate(plat::CurrentClock().Now());
    message.html = html;
    message.mailerName = m_mailerName;
    message.contentLanguage = contentLanguage;
    message.body = body;
    // The message itself is not part of the transcript; the server's verdict on it is.
    if (!Write(BuildMailMessage(message)))
        return false;
    const Reply accepted = ReadReply();
    return accepted.code == 250;
}

void CSmtpMailer::Quit() {
    if (m_link.IsOpen())
        Command("QUIT\r\n");
    m_link.Close();
}

CSmtpMailer::Reply CSmtpMailer::Command(const std::string& text, bool secret) {
    if (!secret)
        m_lastError += text;
    if (!Write(text))
        return {};
    return ReadReply();
}

bool CSmtpMailer::Write(std::string_view text) {
    return m_link.IsOpen() && m_link.SendText(text, kWaitMs) == text.size();
}

// A reply is one line, or several whose code is followed by '-' on all but the last; it is read
// whole within one wait.
CSmtpMailer::Reply CSmtpMailer::ReadReply() {
    using SteadyClock = std::chrono::steady_clock;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kWaitMs);
    Reply reply;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        const std::optional<std::string> line =
            ReadLine(left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (!line) {
            reply.code = 0;
            break;
        }
        reply.text += *line;
        if (line->size() < 4 || (*line)[3] != '-') {
            reply.code = ReplyCode(*line);
            break;
        }
    }
    m_lastError += reply.text;
    return reply;
}

std::optional<std::string> CSmtpMailer::ReadLine(int waitMs) {
    using SteadyClock = std::chrono::steady_clock;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (const auto lineEnd = m_unread.find('\n'); lineEnd != std::string::npos) {
            std::string line = m_unread.substr(0, lineEnd + 1);
            m_unread.erase(0, lineEnd + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (m_unread.size() > kMaxReplyBytes || left.count() <= 0 ||
            !m_link.Receive(0, false, static_cast<int>(left.count()), 0))
            return std::nullopt;
        m_unread += m_link.ReceiveBuffer();
    }
}
