#include "reports/ReportFiles.h"

#include "platform/core/Cp1250.h"
#include "platform/core/UserPaths.h"
#include "platform/core/WholeFile.h"

#include <algorithm>

namespace {

// Reports hold the workers' personal data: the user's own alone.
constexpr unsigned kReportFileMode = 0600;

// How many bytes at the end of a long name survive its shortening: the "[0000000001]" of the reports.
constexpr std::size_t kKeptEndBytes = 16;

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsForbiddenInFileName(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '/' || c == '\\';
}

std::string Shortened(const std::string& name, std::size_t maxBytes) {
    std::size_t tailStart = name.size() - kKeptEndBytes;
    while (tailStart < name.size() && IsUtf8Continuation(name[tailStart]))
        ++tailStart;
    const std::string tail = name.substr(tailStart);
    std::size_t headEnd = maxBytes - tail.size() - 1;
    while (headEnd > 0 && IsUtf8Continuation(name[headEnd]))
        --headEnd;
    return name.substr(0, headEnd) + "~" + tail;
}

} // namespace

std::string ReportRootFolder(const std::string& desktopFolder) {
    return desktopFolder + "/KorvantaReports";
}

bool CreateReportFolder(const std::string& path) {
    return plat::EnsureDirectory(path, 0755);
}

std::string ReportFileName(std::string_view stem, std::string_view extension) {
    std::string name;
    name.reserve(stem.size());
    for (const char c : stem)
        name += IsForbiddenInFileName(static_cast<unsigned char>(c)) ? '_' : c;
    if (name.find_first_not_of('.') == std::string::npos)
        name = std::string(name.empty() ? 1 : name.size(), '_');
    const std::size_t maxStemBytes = kMaxFileNameBytes - extension.size();
    if (name.size() > maxStemBytes)
        name = Shortened(name, maxStemBytes);
    return name + std::string(extension);
}

std::string PeriodCsvFileName(std::string_view prefix, std::string_view fromText, std::string_view toText) {
    std::string stem = std::string(prefix) + std::string(fromText) + "_-_" + std::string(toText);
    std::replace_if(
        stem.begin(), stem.end(), [](char c) { return c == ':' || c == ' '; }, '_');
    return ReportFileName(stem, ".csv");
}

std::string EncodeReportDocument(std::string_view utf8) {
    return plat::Utf8ToCp1250(utf8);
}

bool WriteReportFile(const std::string& path, std::string_view utf8Document) {
    // A report is made again at will: whole or not at all is what counts, not surviving a power cut,
    // and a sync per file would cost more than a report of a thousand workers takes otherwise.
    return plat::ReplaceFileWhole(path, EncodeReportDocument(utf8Document), kReportFileMode, false);
}
