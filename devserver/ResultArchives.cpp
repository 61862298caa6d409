#include "devserver/ResultArchives.h"

#include "devserver/FileStore.h"

#include <algorithm>
#include <cstdio>
#include <openssl/rand.h>
#include <unistd.h>

namespace {

// A client gives up on a result after a minute; one not fetched by then never will be.
constexpr auto kLifetime = std::chrono::minutes(10);
constexpr std::size_t kRandomBytes = 16;

std::string RandomHex() {
    unsigned char bytes[kRandomBytes] = {};
    RAND_bytes(bytes, sizeof bytes);
    std::string hex;
    for (const unsigned char byte : bytes) {
        char digits[3] = {};
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

} // namespace

ResultArchives::ResultArchives(const FileStore& files, std::size_t keep) : m_files(files), m_keep(keep) {}

ResultArchives::~ResultArchives() {
    RemoveAll();
}

bool ResultArchives::IsArchivePath(const std::string& relativePath) {
    return relativePath.rfind(kPrefix, 0) == 0 && relativePath.find('/') == std::string::npos;
}

std::string ResultArchives::Reserve() {
    std::lock_guard lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    while (!m_entries.empty() &&
           (m_entries.size() >= m_keep || now - m_entries.front().created >= kLifetime)) {
        Unlink(m_entries.front().name);
        m_entries.erase(m_entries.begin());
    }
    std::string name = std::string(kPrefix) + RandomHex() + ".zip";
    m_entries.push_back({name, now});
    return name;
}

bool ResultArchives::Owns(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
}

bool ResultArchives::Publish(const std::string& name, const std::string& temporaryPath) {
    // Under the lock, so that a name given up now cannot get its file after the removal.
    std::lock_guard lock(m_mutex);
    const bool wanted =
        std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
    if (!wanted) {
        unlink(temporaryPath.c_str());
        return false;
    }
    return m_files.Publish(temporaryPath, name);
}

bool ResultArchives::Remove(const std::string& name) {
    std::lock_guard lock(m_mutex);
    const auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
    if (entry == m_entries.end())
        return false;
    m_entries.erase(entry);
    return unlink((m_files.RealRoot() + "/" + name).c_str()) == 0;
}

void ResultArchives::RemoveAll() {
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_entries)
        Unlink(entry.name);
    m_entries.clear();
}

void ResultArchives::Unlink(const std::string& name) const {
    unlink((m_files.RealRoot() + "/" + name).c_str());
}
