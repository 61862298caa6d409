#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

class FileStore;

// The result archives of one connection's extended statements. They lie in the file store's top
// folder under names nobody can guess ("xres_" and 32 random hex digits), and only the connection
// that ran the statement may read, replace or delete its result: the file commands of every other
// connection find nothing under such a name and may not create one. Of the results nobody fetched,
// the newest few are kept; older ones go as new ones come, and all go with the connection.
class ResultArchives {
public:
    static constexpr const char* kPrefix = "xres_";

    ResultArchives(const FileStore& files, std::size_t keep);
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
    bool Publish(const std::string& name, const std::string& temporaryPath);
    // Gives the name up and removes its file; true when there was a file.
    bool Remove(const std::string& name);
    void RemoveAll();

private:
    void Unlink(const std::string& name) const;

    const FileStore& m_files;
    const std::size_t m_keep;
    mutable std::mutex m_mutex;
    struct Entry {
        std::string name;
        std::chrono::steady_clock::time_point created;
    };
    std::vector<Entry> m_entries; // oldest first
};
