#pragma once

#include "net/CTcpClient.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Sends one mail per call to an SMTP server: greeting, EHLO (HELO for a server that does not know
// it), STARTTLS whenever the server offers it, optional AUTH LOGIN, MAIL FROM, one RCPT TO per
// recipient, DATA, QUIT. Each reply is awaited for at most 3000 ms. GetLastError gives one of the
// three connection messages, or the transcript of the dialogue (without the password line).
// The login is sent only over TLS to a server whose certificate verifies; without a login the mail
// goes over TLS whenever it is offered, verified or not (the transcript says which).
class CSmtpMailer {
public:
    static constexpr int kWaitMs = 3000;
    static constexpr std::uint16_t kDefaultPort = 25;

    CSmtpMailer() = default;
    CSmtpMailer(const std::string& host, bool useAuthentication, const std::string& loginName,
                const std::string& password, std::uint16_t port, const std::string& mailerName);

    void SetServer(const std::string& host, bool useAuthentication, const std::string& loginName,
                   const std::string& password, std::uint16_t port, const std::string& mailerName);
    // A CA certificate file trusted besides the system's store for STARTTLS.
    void SetTrustedCaFile(const std::string& path) { m_link.SetTrustedCaFile(path); }

    // Recipients are separated by ';' or ','. True when the server accepted the message.
    bool Send(const std::string& from, const std::string& recipients, const std::string& subject,
              const std::string& body, const std::string& contentLanguage, bool html);

    std::string GetLastError() const { return m_lastError; }

private:
    struct Reply {
        int code = 0; // 0 when no complete reply arrived in time
        std::string text;
    };

    bool Greet();
    bool SayHello();
    bool SecureIfOffered(const std::string& extensions);
    bool Authenticate();
    bool SendMessage(const std::string& from, const std::vector<std::string>& recipients,
                     const std::string& subject, const std::string& body, const std::string& contentLanguage,
                     bool html);
    void Quit();

    // Sends a command and reads its reply; both go into the transcript unless `secret` is set, in
    // which case the command is left out of it.
    Reply Command(const std::string& text, bool secret = false);
    bool Write(std::string_view text);
    Reply ReadReply();
    std::optional<std::string> ReadLine(int waitMs);

    std::string m_host;
    std::uint16_t m_port = kDefaultPort;
    bool m_useAuthentication = false;
    std::string m_loginName;
    std::string m_password;
    std::string m_mailerName;
    std::string m_lastError;

    CTcpClient m_link;
    std::string m_unread; // received bytes not yet taken as reply lines
};
