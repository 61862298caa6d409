/*
 * Builds a throw-away certificate authority and its server certificates with OpenSSL at run time.
 * The constructor makes a P-256 key and a self-signed CA certificate. Issue makes a fresh key and
 * a certificate signed with the CA key, adds server extensions and any alternative names, and
 * returns both as PEM texts. Keys holds the CA's OpenSSL objects until the destructor frees them.
 */
#include "tests/net/TestCertificates.h"

#include <fstream>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

// Holds the OpenSSL objects behind a struct the header only declares, so the header needs no
// OpenSSL includes.
struct TestCertificateAuthority::Keys {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
};

namespace {

EVP_PKEY* MakeKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (key == nullptr)
        throw std::runtime_error("cannot make a test key");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The issuer is passed so that extensions such as the authority key identifier can be derived
    // from it; for the CA, the certificate is its own issuer.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr)
        throw std::runtime_error("bad test certificate extension: " + value);
    // X509_add_ext keeps its own copy, which is why the local extension is freed right after.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Subject, issuer (none: self-issued), validity and public key; extensions and signature follow.
X509* MakeCertificate(EVP_PKEY* subjectKey, const std::string& commonName, X509* issuer) {
    X509* certificate = X509_new();
    // The value 2 stands for X.509 version 3, the version that allows extensions.
    X509_set_version(certificate, 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the 8-byte random serial positive once it is encoded as an ASN.1
    // INTEGER.
    serial[0] &= 0x7F;
    BIGNUM* serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(certificate));
    BN_free(serialNumber);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // With no issuer, the subject name also serves as the issuer name.
    X509_set_issuer_name(certificate, issuer != nullptr ? X509_get_subject_name(issuer) : name);
    X509_set_pubkey(certificate, subjectKey);
    return certificate;
}

std::string CertificateToPem(X509* certificate) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char* data = nullptr;
    // BIO_get_mem_data points into the BIO's own buffer, so the text is copied into a string
    // before BIO_free releases it.
    const long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return pem;
}

std::string KeyToPem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher and no passphrase, so the key is written unencrypted and other programs can load
    // it directly.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return pem;
}

} // namespace

TestCertificateAuthority::TestCertificateAuthority(const std::string& commonName) : m_keys(new Keys) {
    m_keys->key = MakeKey();
    m_keys->certificate = MakeCertificate(m_keys->key, commonName, nullptr);
    // CA:TRUE with keyCertSign lets this certificate sign others; the subject key identifier lets
    // issued certificates name it through their authority key identifier.
    AddExtension(m_keys->certificate, m_keys->certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(m_keys->certificate, m_keys->certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(m_keys->certificate, m_keys->certificate, NID_subject_key_identifier, "hash");
    // Signing comes last because any change made after it would break the signature.
    X509_sign(m_keys->certificate, m_keys->key, EVP_sha256());
    m_certificatePem = CertificateToPem(m_keys->certificate);
}

TestCertificateAuthority::~TestCertificateAuthority() {
    X509_free(m_keys->certificate);
    EVP_PKEY_free(m_keys->key);
    delete m_keys;
}

TestKeyPair TestCertificateAuthority::Issue(const std::vector<std::string>& subjectAltNames,
                                            const std::string& commonName) const {
    EVP_PKEY* key = MakeKey();
    X509* certificate = MakeCertificate(key, commonName, m_keys->certificate);
    // CA:FALSE and serverAuth limit the issued certificate to TLS server use; note that it is
    // signed with the CA key, not the new key.
    AddExtension(certificate, m_keys->certificate, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate, m_keys->certificate, NID_ext_key_usage, "serverAuth");
    AddExtension(certificate, m_keys->certificate, NID_authority_key_identifier, "keyid");
    std::string names;
    for (const std::string& altName : subjectAltNames)
        names += (names.empty() ? "" : ",") + altName;
    if (!names.empty())
        AddExtension(certificate, m_keys->certificate, NID_subject_alt_name, names);
    X509_sign(certificate, m_keys->key, EVP_sha256());
    // Both PEM texts are made before the certificate and key are freed.
    TestKeyPair pair{CertificateToPem(certificate), KeyToPem(key)};
    X509_free(certificate);
    EVP_PKEY_free(key);
    return pair;
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // The stream state is checked after writing, so a failed open or a failed write throws with
    // the path.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}
