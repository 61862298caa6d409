/*
 * Keeps one connection's result archives by name, oldest first, each either held in memory or
 * lying as a file in the store's top folder. Reserve hands out a random name and prunes old
 * entries. The statement's thread then publishes into that entry, and the connection takes or
 * removes it. Members that touch the entries take m_mutex, and m_bytesInMemory stays the total
 * size of the bytes the entries hold.
 */
#include "devserver/ResultArchives.h"

#include "devserver/FileStore.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <openssl/rand.h>
#include <unistd.h>

namespace {

// A client gives up on a result after a minute; one not fetched by then never will be.
constexpr auto kLifetime = std::chrono::minutes(10);
constexpr std::size_t kRandomBytes = 16;

// Sixteen random bytes become 32 lowercase hex digits, two per byte (10 gives "0a"). digits has
// room for snprintf's terminating NUL.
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

ResultArchives::ResultArchives(const FileStore& files, std::size_t keep, std::size_t memoryBudget)
    : m_files(files), m_keep(keep), m_memoryBudget(memoryBudget) {}

ResultArchives::~ResultArchives() {
    RemoveAll();
}

bool ResultArchives::IsArchivePath(const std::string& relativePath) {
    // The name must start with the prefix and hold no '/', so only the store's top folder counts:
    // "xres_x.zip" does, "xres_d/x.zip" does not.
    return relativePath.rfind(kPrefix, 0) == 0 && relativePath.find('/') == std::string::npos;
}

std::vector<ResultArchives::Entry>::iterator ResultArchives::Find(const std::string& name) {
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
}

void ResultArchives::Forget(const Entry& entry) {
    if (entry.bytes)
        m_bytesInMemory -= entry.bytes->size();
    else
        Unlink(entry.name);
}

std::string ResultArchives::Reserve() {
    std::lock_guard lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    // Entries are oldest first, so pruning takes from the front until the list is under m_keep and
    // the oldest is younger than kLifetime. With m_keep 8 and eight entries, one goes and the new
    // name makes eight again. A pruned entry still running has no file yet, and its later
    // PublishFile finds the name gone.
    while (!m_entries.empty() &&
           (m_entries.size() >= m_keep || now - m_entries.front().created >= kLifetime)) {
        Forget(m_entries.front());
        m_entries.erase(m_entries.begin());
    }
    std::string name = std::string(kPrefix) + RandomHex() + ".zip";
    m_entries.push_back({name, now, std::nullopt});
    return name;
}

bool ResultArchives::Owns(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
}

bool ResultArchives::PublishFile(const std::string& name, const std::string& temporaryPath) {
    // Under the lock, so that a name given up now cannot get its file after the removal.
    std::lock_guard lock(m_mutex);
    if (Find(name) == m_entries.end()) {
        unlink(temporaryPath.c_str());
        return false;
    }
    return m_files.Publish(temporaryPath, name);
}

bool ResultArchives::PublishInMemory(const std::string& name, std::string bytes) {
    std::lock_guard lock(m_mutex);
    const auto entry = Find(name);
    if (entry == m_entries.end())
        return false;
    // Over budget, the archive goes to a file under its name and the entry holds no bytes. With a
    // 32 MiB budget and 30 MiB held, a 4 MiB archive is written to disk.
    if (m_bytesInMemory + bytes.size() > m_memoryBudget)
        return WriteFile(name, bytes);
    m_bytesInMemory += bytes.size();
    entry->bytes = std::move(bytes);
    return true;
}

std::optional<std::string> ResultArchives::TakeFromMemory(const std::string& name) {
    std::lock_guard lock(m_mutex);
    const auto entry = Find(name);
    if (entry == m_entries.end() || !entry->bytes)
        return std::nullopt;
    std::optional<std::string> bytes = std::move(entry->bytes);
    m_bytesInMemory -= bytes->size();
    // Taking the bytes gives the name up, so the result cannot be read a second time.
    m_entries.erase(entry);
    return bytes;
}

void ResultArchives::DropFromMemory(const std::string& name) {
    std::lock_guard lock(m_mutex);
    const auto entry = Find(name);
    if (entry != m_entries.end() && entry->bytes) {
        m_bytesInMemory -= entry->bytes->size();
        // The entry and its name stay owned; only the memory copy and its count go.
        entry->bytes.reset();
    }
}

bool ResultArchives::Remove(const std::string& name) {
    std::lock_guard lock(m_mutex);
    const auto entry = Find(name);
    if (entry == m_entries.end())
        return false;
    const bool inMemory = entry->bytes.has_value();
    if (inMemory)
        m_bytesInMemory -= entry->bytes->size();
    m_entries.erase(entry);
    // For a file-backed entry, the answer is whether unlink removed a file.
    return inMemory || unlink((m_files.RealRoot() + "/" + name).c_str()) == 0;
}

void ResultArchives::RemoveAll() {
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_entries)
        Forget(entry);
    m_entries.clear();
}

void ResultArchives::Unlink(const std::string& name) const {
    unlink((m_files.RealRoot() + "/" + name).c_str());
}

bool ResultArchives::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string temporary = m_files.TemporaryPath("xres");
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        unlink(temporary.c_str());
        return false;
    }
    return m_files.Publish(temporary, name);
}
