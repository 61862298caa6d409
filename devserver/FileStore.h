#pragma once

#include "devserver/FileDownload.h"
#include "devserver/FileUpload.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The server's file store: one folder, and no path the client names leads out of it.
//
// Client paths are Windows-style or the server's own absolute web folder: ".\" (or "./") stands for
// the root, '\' and '/' both separate, "/var/www/TabloHost/firmimages/" maps to "firmimages/" under
// the root. Refused: any other absolute path, a drive letter, any component that starts with '.'
// (".." climbs out; the store's own files in progress are named with a leading dot, so that no
// client ever sees one half-written), and any path that resolves through a symbolic link to a place
// outside the root.
class FileStore {
public:
    explicit FileStore(std::string root);

    // Creates the root when missing. False (with the reason) when it cannot be used.
    bool Prepare(std::string& error);
    const std::string& Root() const { return m_root; }
    // The root with every symbolic link resolved (after Prepare).
    const std::string& RealRoot() const { return m_realRoot; }

    // The path under the root, '/'-separated, or nothing when the client path is refused.
    static std::optional<std::string> MapClientPath(std::string_view clientPath);

    // The file opened for sending; nothing when it is missing, refused, a folder or larger than
    // `maxBytes`.
    std::unique_ptr<FileDownload> OpenDownload(std::string_view clientPath, std::size_t maxBytes) const;
    // A new content for the file (folders are created as needed), put in place by its Commit;
    // nothing when the path is refused or the file cannot be started.
    std::unique_ptr<FileUpload> BeginUpload(std::string_view clientPath) const;
    bool Remove(std::string_view clientPath) const;

    // Places a finished file, written elsewhere in the root, under `name` in the root's top folder.
    bool Publish(const std::string& temporaryPath, const std::string& name) const;
    // A path in the root's top folder for a file in progress (never reachable by a client path).
    std::string TemporaryPath(const std::string& purpose) const;
    // Removes files of the top folder whose names start with `prefix` and that are older than `age`.
    void RemoveOlderThan(const std::string& prefix, std::chrono::seconds age) const;

private:
    bool IsInside(const std::string& resolved) const;
    std::optional<std::string> ResolveExisting(const std::string& relative) const;
    std::optional<std::string> PrepareFolder(const std::string& relativeFolder) const;

    std::string m_root;
    std::string m_realRoot;
};
