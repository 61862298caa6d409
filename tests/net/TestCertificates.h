#pragma once

#include <string>
#include <vector>

// A certificate with its private key, as PEM texts.
struct TestKeyPair {
    std::string certificatePem;
    std::string privateKeyPem;
};

// A throw-away certificate authority made at test time, so that no key material lives in the tree.
// Keys are P-256 (quick to make); certificates are valid from an hour ago for a day.
class TestCertificateAuthority {
public:
    explicit TestCertificateAuthority(const std::string& commonName = "Korvanta Test CA");
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    const std::string& CertificatePem() const { return m_certificatePem; }
    // A server certificate for the subject alternative names ("DNS:localhost", "IP:127.0.0.1").
    TestKeyPair Issue(const std::vector<std::string>& subjectAltNames,
                      const std::string& commonName = "Korvanta Test Server") const;
    // The usual server certificate of the loopback tests: localhost, 127.0.0.1 and ::1.
    TestKeyPair IssueForLoopback() const { return Issue({"DNS:localhost", "IP:127.0.0.1", "IP:::1"}); }

private:
    struct Keys;
    Keys* m_keys;
    std::string m_certificatePem;
};

// Writes a text into a file (for CA files and key files handed to other programs).
void WriteTextFile(const std::string& path, const std::string& text);
