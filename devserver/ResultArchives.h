#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class FileStore;

// The result archives of one connection's extended statements. They are fetched through the file
// store under names nobody can guess ("xres_" and 32 random hex digits), and only the connection
// that ran the statement may read, replace or delete its result: the file commands of every other
// connection find nothing under such a name and may not create one. Of the results nobody fetched,
// the newest few are kept; older ones go as new ones come, and all go with the connection.
//
// A result is read once, right after its statement: a small one is kept in memory and never touches
// the disk (while the connection's results in memory stay within their budget); a large one, or one
// beyond the budget, lies in the store's top folder under its name.
class ResultArchives {
public:
    static constexpr const char* kPrefix = "xres_";
    // What the unfetched results of one connection may hold in memory together, by default.
    static constexpr std::size_t kMemoryBudget = std::size_t{32} << 20;

    ResultArchives(const FileStore& files, std::size_t keep, std::size_t memoryBudget = kMemoryBudget);
    ~ResultArchives();
    ResultArchives(const ResultArchives&) = delete;
    ResultArchives& operator=(const ResultArchives&) = delete;

    // True for a store path (as FileStore::MapClientPath gives it) in the archives' name space.
    static bool IsArchivePath(const std::string& relativePath);

    // A new name for a result on its way.
    std::string Reserve();
    bool Owns(const std::string& name) const;
    // Moves a finished archive to its name; false (and the file removed) when the name has been
    // given up meanwhile. Safe from the thread that ran the statement.
    bool PublishFile(const std::string& name, const std::string& temporaryPath);
    // The same for an archive built in memory, which stays there while the budget allows.
    bool PublishInMemory(const std::string& name, std::string bytes);
    // The archive kept in memory under the name, given up with its name; nothing when it lies in
    // the store (or is not there).
    std::optional<std::string> TakeFromMemory(const std::string& name);
    // Forgets what memory holds under the name (a file uploaded under it takes its place).
    void DropFromMemory(const std::string& name);
    // Gives the name up and removes its archive; true when there was one in memory or a file.
    bool Remove(const std::string& name);
    void RemoveAll();

private:
    void Unlink(const std::string& name) const;

    const FileStore& m_files;
    const std::size_t m_keep;
    const std::size_t m_memoryBudget;
    mutable std::mutex m_mutex;
    struct Entry {
        std::string name;
        std::chrono::steady_clock::time_point created;
        std::optional<std::string> bytes; // the archive, while it is kept in memory
    };
    std::vector<Entry>::iterator Find(const std::string& name);
    // Forgets the entry's bytes, or removes its file.
    void Forget(const Entry& entry);
    bool WriteFile(const std::string& name, const std::string& bytes) const;

    std::vector<Entry> m_entries; // oldest first
    std::size_t m_bytesInMemory = 0;
};
