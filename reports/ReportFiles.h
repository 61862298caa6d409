#pragma once

#include <string>
#include <string_view>

// Report files: where they go, what their names may hold, and how they are written. Every report
// file is written through WriteReportFile, in the one encoding of report files (EncodeReportDocument).

// Longest file name the file systems take, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// "<desktop>/KorvantaReports".
std::string ReportRootFolder(const std::string& desktopFolder);
// Creates the folder and every missing folder above it; an existing one is no error.
bool CreateReportFolder(const std::string& path);

// A file name made of a text from data, kept inside its folder: '/', '\' and control characters
// become '_', a stem of dots alone becomes underscores, and a name longer than kMaxFileNameBytes keeps
// its start and its last characters (where the reports put the record id) around a '~', cut on
// character boundaries. Ordinary names stay as they are.
std::string ReportFileName(std::string_view stem, std::string_view extension);

// "<prefix><from>_-_<to>.csv" with every ':' and blank of the two period texts as '_':
// "KorvantaGuestReport_2024-05-01_00_00_00_-_2024-05-31_23_59_59.csv".
std::string PeriodCsvFileName(std::string_view prefix, std::string_view fromText, std::string_view toText);

// The bytes of a report document: Windows-1250, without a byte-order mark. Every HTML head declares
// that character set (kReportCharsetMeta), so a browser of any locale shows the accents right.
std::string EncodeReportDocument(std::string_view utf8);
inline constexpr const char* kReportCharsetMeta =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">";

// Creates or replaces the file (mode 0600) with the encoded document. The old file is replaced only
// once every byte is written, by a rename; false when the file cannot be created, a write falls short
// or the rename fails, and the old file (if any) is then left as it was.
bool WriteReportFile(const std::string& path, std::string_view utf8Document);
