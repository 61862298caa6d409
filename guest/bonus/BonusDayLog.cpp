/*
 * Builds and appends lines of the bonus day log. A record becomes a CSV line with a ';' after each
 * field. The folder is chosen and created again on every append, and the file name comes from the
 * date in the record's server time. Header and line are converted from UTF-8 to Windows-1250 and
 * written together. BonusDayLog::Append chains these steps in that order for one record.
 */
#include "guest/bonus/BonusDayLog.h"

#include "common/CsvField.h"
#include "platform/core/Cp1250.h"
#include "platform/core/UserPaths.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string WritableLogFolder(const std::string& base) {
    if (base.empty())
        return {};
    const std::string folder = base + "/" + kBonusLogFolderName;
    // The folder must exist (it is created with mode 0755 when missing) and be writable by this
    // process; otherwise the caller falls back to the next candidate folder.
    if (!plat::EnsureDirectory(folder, 0755) || ::access(folder.c_str(), W_OK) != 0)
        return {};
    return folder;
}

bool Exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

} // namespace

std::string BonusLogLine(const BonusLogRecord& record) {
    std::string line;
    for (const std::string& field : record)
        line += CsvField(field) + ";";
    return line;
}

std::string BonusLogFolder(const std::string& programFolder, const std::string& userDataFolder) {
    if (std::string folder = WritableLogFolder(programFolder); !folder.empty())
        return folder;
    return WritableLogFolder(userDataFolder);
}

std::string BonusLogFilePath(const std::string& folder, std::string_view serverTime) {
    // Everything before the first space is the date; a time without a space is used whole.
    // "2024-03-30 12:00:00" gives the date "2024-03-30" and the day "20240330".
    const std::string_view date = serverTime.substr(0, serverTime.find(' '));
    std::string day;
    for (const char c : date) {
        if (c == '-')
            continue;
        // Any character other than a digit or '-' rejects the whole time, so no other characters
        // can reach the file name.
        if (c < '0' || c > '9')
            return {};
        day += c;
    }
    if (folder.empty() || day.empty())
        return {};
    return folder + "/" + day + ".csv";
}

bool AppendBonusLogLine(const std::string& path, std::string_view header, std::string_view line) {
    if (path.empty())
        return false;
    // Checked before fopen, because opening in append mode creates the file, and the header would
    // then never be written.
    const bool existed = Exists(path);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "ab"), std::fclose);
    if (!file)
        return false;
    std::string bytes;
    if (!existed)
        bytes += plat::Utf8ToCp1250(header) + kLineEnd;
    bytes += plat::Utf8ToCp1250(line) + kLineEnd;
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

BonusDayLog BonusDayLog::ForProgram() {
    return BonusDayLog(plat::ProgramFolder(), plat::UserDataDir());
}

bool BonusDayLog::Append(const BonusLogRecord& record) const {
    // record[0] is the time field. The folder is looked up anew on each append, so a program
    // folder that becomes writable later is used from then on.
    const std::string path = BonusLogFilePath(BonusLogFolder(m_programFolder, m_userDataFolder), record[0]);
    return AppendBonusLogLine(path, kBonusLogHeader, BonusLogLine(record));
}
