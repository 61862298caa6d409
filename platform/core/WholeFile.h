#pragma once

#include <string>
#include <string_view>

namespace plat {

// Writes every byte to the descriptor, going on after partial writes; false when a write fails (a
// full disk, a file size limit).
bool WriteAllBytes(int fd, std::string_view data);

// Replaces the file with the content as one whole: written under a temporary name beside it, then
// renamed into place, so that the file is either the old one or the new one and never part of it. The
// new file gets `mode`; `durable` syncs it to the disk before the rename, for files that must survive a
// power cut. False, and the old file untouched, when the file cannot be created, a write falls short or
// the rename fails.
bool ReplaceFileWhole(const std::string& path, std::string_view content, unsigned mode, bool durable);

} // namespace plat
