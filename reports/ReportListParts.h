#pragma once

#include "common/SystemTime.h"

#include <string>
#include <string_view>

class QWidget;
struct ReportContext;

// What the HTML lists of fixed names share: their heads, the query time line, the dotted dates, the
// events view they need, and their one file in the private temporary folder.

// "2024.03.01." and "2024.03.01. 08:00:00".
std::string DottedDate(const SYSTEMTIME& date);
std::string DottedDateTime(const SYSTEMTIME& date);
// "Lekérdezés időpontja: <dotted local time><br><br>\n".
std::string QueryTimeLine(const SYSTEMTIME& now);
// "<html>\n<head>\n", the character set, "\n<title>" + title + "</title>\n": the start of a list.
std::string ListHtmlHead(std::string_view title);
// The local time from the program's clock: when a list was made.
SYSTEMTIME ReportLocalNow();

// True in the events view; in any other the operator is told that the list needs it.
bool RequireEventsView(const ReportContext& context, QWidget* parent);
// The caption of the reports' message boxes.
inline constexpr const char* kReportBoxCaption = "KorvantaClient";
// A message box with an OK button over the main window.
void ShowReportNotice(QWidget* parent, const std::string& text);

// Writes the list's file under its fixed name in the temporary folder and opens it (OpenReportFile:
// no query slot held); a file that cannot be written is told in the message bar and nothing opens.
void WriteListAndOpen(ReportContext& context, std::string_view fileName, std::string_view utf8Document);
