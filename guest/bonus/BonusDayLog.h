#pragma once

#include <array>
#include <string>
#include <string_view>

// The bonus terminal's day log: one CSV file per server day ("20240330.csv") in the folder
// "KorvantaBonusTerminalLog", in Windows-1250 with CR LF line ends, as the site's other tools read it.

// One record: time (the server's), ticket number, event, arrival, existing units, granted units,
// discount end.
using BonusLogRecord = std::array<std::string, 7>;

inline constexpr const char* kBonusLogFolderName = "KorvantaBonusTerminalLog";
inline constexpr const char* kBonusLogHeader =
    "Időpont;Jegy száma;Esemény;Érkezés;Meglévő egységek;Kiadott egységek;Kedvezmény vége;";

// Each field as a field of the file (`CsvField`), followed by ';'.
std::string BonusLogLine(const BonusLogRecord& record);

// The log's folder: beside the program when that can be written, else in the user's data folder.
// Created when missing; empty when neither can be had.
std::string BonusLogFolder(const std::string& programFolder, const std::string& userDataFolder);

// The day's file in `folder` for a server time "YYYY-MM-DD hh:mm:ss"; empty for a time whose date
// part is not made of digits and '-' (nothing is written then).
std::string BonusLogFilePath(const std::string& folder, std::string_view serverTime);

// Appends the line to the file, writing the header first when the file is new. False when nothing
// could be written.
bool AppendBonusLogLine(const std::string& path, std::string_view header, std::string_view line);

// Where the running program keeps its day logs.
class BonusDayLog {
public:
    // The program's folder and the user's data folder; tests give folders of their own.
    BonusDayLog(std::string programFolder, std::string userDataFolder)
        : m_programFolder(std::move(programFolder)), m_userDataFolder(std::move(userDataFolder)) {}
    static BonusDayLog ForProgram();

    bool Append(const BonusLogRecord& record) const;

private:
    std::string m_programFolder;
    std::string m_userDataFolder;
};
