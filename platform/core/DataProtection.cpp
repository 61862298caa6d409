/*
 * Encrypts small secrets with AES-256-GCM under a 32-byte key kept in a file. LoadKey accepts the
 * key file only if it is a regular file of exactly 32 bytes, owned by the effective user and
 * without group or other permissions. Protect creates the key from random bytes on first use,
 * while Unprotect never creates one. A blob is a 4-byte magic, a 12-byte random nonce, the cipher
 * text and a 16-byte tag. A fixed associated-data string is authenticated into every blob without
 * being stored in it.
 */
#include "platform/core/DataProtection.h"

#include "platform/core/UserPaths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr char kMagic[4] = {'K', 'V', 'P', '1'};
// Authenticated but not stored: a blob opens only when it is decrypted with this same string.
constexpr char kAssociatedData[] = "Korvanta credential v1";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

// Loops because read may return fewer bytes than asked for. A signal interruption is retried, and
// an error or an end of file before size bytes gives false.
bool ReadExactly(int fd, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::read(fd, data, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

// A key file that others could read, or that another user owns, protects nothing.
bool KeyFileIsPrivate(int fd) {
    // Mode 0600 passes, 0640 fails the 077 test. Any size other than 32 bytes is refused too.
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0 && info.st_size == static_cast<off_t>(kKeySize);
}

std::optional<std::vector<std::uint8_t>> ReadKeyFile(const std::string& path) {
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    std::vector<std::uint8_t> key(kKeySize);
    const bool ok = KeyFileIsPrivate(fd) && ReadExactly(fd, key.data(), key.size());
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return key;
}

// Creates the key file exclusively; when another process won the race its key is used instead.
std::optional<std::vector<std::uint8_t>> CreateKeyFile(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The key's directory goes through EnsureDirectory with mode 0700, and a failure there gives
    // no key.
    if (slash != std::string::npos && !EnsureDirectory(path.substr(0, slash), 0700))
        return std::nullopt;
    std::vector<std::uint8_t> key(kKeySize);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        return std::nullopt;
    // Threads of one process share the pid, so the temporary name also carries random bytes.
    std::uint8_t salt[8];
    if (RAND_bytes(salt, sizeof salt) != 1)
        return std::nullopt;
    // The name is the path plus ".new.", the pid, ".", and 8 hex digits, one taken from the low
    // four bits of each salt byte.
    std::string temporary = path + ".new." + std::to_string(::getpid()) + ".";
    for (std::uint8_t byte : salt)
        temporary += "0123456789abcdef"[byte & 15];
    // O_EXCL with mode 0600 makes the file new and private from its creation, so the key is never
    // readable by others.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::nullopt;
    // The key is synced to disk before it can appear under its final name.
    const bool written =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // link() fails when the key exists already, so a concurrent first use cannot replace a key.
    const bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
    ::unlink(temporary.c_str());
    if (!linked)
        return written && errno == EEXIST ? ReadKeyFile(path) : std::nullopt;
    return key;
}

} // namespace

DataProtection::DataProtection(std::string keyFilePath) : m_keyFilePath(std::move(keyFilePath)) {}

std::string DataProtection::DefaultKeyFilePath() {
    const std::string dir = UserConfigDir();
    // An empty path makes every LoadKey fail, so nothing can then be protected or unprotected.
    return dir.empty() ? std::string() : dir + "/credential.key";
}

std::optional<std::vector<std::uint8_t>> DataProtection::LoadKey(bool createWhenMissing) const {
    if (m_keyFilePath.empty())
        return std::nullopt;
    if (auto key = ReadKeyFile(m_keyFilePath))
        return key;
    // There after all: exposed or foreign (read again, it is refused again), or created just now by
    // another thread or process of the first use, whose key is the one to use.
    if (::access(m_keyFilePath.c_str(), F_OK) == 0)
        return ReadKeyFile(m_keyFilePath);
    if (!createWhenMissing)
        return std::nullopt;
    return CreateKeyFile(m_keyFilePath);
}

std::optional<std::vector<std::uint8_t>> DataProtection::Protect(std::span<const std::uint8_t> clear) const {
    // Protect may create the key file on its first use.
    const auto key = LoadKey(true);
    if (!key)
        return std::nullopt;
    // Example: 10 clear bytes give a blob of 4 + 12 + 10 + 16 = 42 bytes.
    std::vector<std::uint8_t> blob(sizeof kMagic + kNonceSize + clear.size() + kTagSize);
    std::memcpy(blob.data(), kMagic, sizeof kMagic);
    std::uint8_t* nonce = blob.data() + sizeof kMagic;
    std::uint8_t* cipherText = nonce + kNonceSize;
    // A fresh random nonce is drawn for each blob, so a nonce is not reused with the same key.
    if (RAND_bytes(nonce, kNonceSize) != 1)
        return std::nullopt;
    auto context = NewContext();
    int length = 0;
    int finalLength = 0;
    // The first update, with null output, feeds in the associated data. The tag is written right
    // after the cipher text, at clear.size() bytes into it.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length,
                          reinterpret_cast<const unsigned char*>(kAssociatedData),
                          sizeof kAssociatedData - 1) != 1 ||
        EVP_EncryptUpdate(context.get(), cipherText, &length, clear.data(), static_cast<int>(clear.size())) !=
            1 ||
        EVP_EncryptFinal_ex(context.get(), cipherText + length, &finalLength) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, cipherText + clear.size()) != 1)
        return std::nullopt;
    return blob;
}

std::optional<std::vector<std::uint8_t>> DataProtection::Unprotect(std::span<const std::uint8_t> blob) const {
    // A blob shorter than 32 bytes, or one without the magic, is refused before the key is read.
    if (blob.size() < sizeof kMagic + kNonceSize + kTagSize ||
        std::memcmp(blob.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    // false: a missing key file is not created here, since a new key could not open a blob made
    // earlier.
    const auto key = LoadKey(false);
    if (!key)
        return std::nullopt;
    const std::uint8_t* nonce = blob.data() + sizeof kMagic;
    const std::uint8_t* cipherText = nonce + kNonceSize;
    const std::size_t clearSize = blob.size() - sizeof kMagic - kNonceSize - kTagSize;
    std::vector<std::uint8_t> tag(cipherText + clearSize, cipherText + clearSize + kTagSize);
    // One byte longer than the clear text, so the buffer is not empty even for an empty secret.
    // The resize below removes the extra byte.
    std::vector<std::uint8_t> clear(clearSize + 1);
    auto context = NewContext();
    int length = 0;
    int finalLength = 0;
    // The tag is set before DecryptFinal, which checks it. A wrong key, an altered byte or
    // different associated data fails there, and no clear text is returned.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
        EVP_DecryptUpdate(context.get(), nullptr, &length,
                          reinterpret_cast<const unsigned char*>(kAssociatedData),
                          sizeof kAssociatedData - 1) != 1 ||
        EVP_DecryptUpdate(context.get(), clear.data(), &length, cipherText, static_cast<int>(clearSize)) !=
            1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), clear.data() + length, &finalLength) != 1)
        return std::nullopt;
    clear.resize(clearSize);
    return clear;
}

std::optional<std::vector<std::uint8_t>> DataProtection::ProtectText(const std::string& clear) const {
    // The string's bytes are encrypted as they are. An empty string gives a 32-byte blob.
    return Protect(std::span(reinterpret_cast<const std::uint8_t*>(clear.data()), clear.size()));
}

std::optional<std::string> DataProtection::UnprotectText(std::span<const std::uint8_t> blob) const {
    const auto clear = Unprotect(blob);
    if (!clear)
        return std::nullopt;
    // The bytes are copied unchanged, with no check that they form valid text.
    return std::string(clear->begin(), clear->end());
}

} // namespace plat
