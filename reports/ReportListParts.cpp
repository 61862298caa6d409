/*
 * Supplies the helpers of the fixed-name HTML lists: dotted date texts built with snprintf, the
 * list head, the local time now, the events-view gate, and writing the list to the temporary
 * folder before opening it.
 */
#include "reports/ReportListParts.h"

#include "common/DateTime.h"
#include "platform/qt/IMessageBox.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportFiles.h"

#include <cstdio>

std::string DottedDate(const SYSTEMTIME& date) {
    char text[24];
    // The year field gives four digits with zero padding, so 2024-03-01 gives "2024.03.01.". The
    // 24-byte buffer leaves room for wider values.
    std::snprintf(text, sizeof text, "%04u.%02u.%02u.", unsigned{date.wYear}, unsigned{date.wMonth},
                  unsigned{date.wDay});
    return text;
}

std::string DottedDateTime(const SYSTEMTIME& date) {
    char text[24];
    // The time part starts with a blank and follows the date: 08:00:00 on 2024-03-01 gives
    // "2024.03.01. 08:00:00".
    std::snprintf(text, sizeof text, " %02u:%02u:%02u", unsigned{date.wHour}, unsigned{date.wMinute},
                  unsigned{date.wSecond});
    return DottedDate(date) + text;
}

std::string QueryTimeLine(const SYSTEMTIME& now) {
    return "Lekérdezés időpontja: " + DottedDateTime(now) + "<br><br>\n";
}

std::string ListHtmlHead(std::string_view title) {
    // Unlike ReportHtmlHead, the title goes in unescaped and the head is left open for the caller
    // to finish.
    return std::string("<html>\n<head>\n") + kReportCharsetMeta + "\n<title>" + std::string(title) +
           "</title>\n";
}

SYSTEMTIME ReportLocalNow() {
    SYSTEMTIME now;
    GetLocalDateTime(now);
    return now;
}

bool RequireEventsView(const ReportContext& context, QWidget* parent) {
    if (context.eventsViewActive)
        return true;
    ShowReportNotice(parent, "A funkció kizárólag eseménynapló nézetben használható.");
    return false;
}

void ShowReportNotice(QWidget* parent, const std::string& text) {
    plat::ShowMessage(parent, text, kReportBoxCaption);
}

void WriteListAndOpen(ReportContext& context, std::string_view fileName, std::string_view utf8Document) {
    // Without a private folder there is no safe place for the list: the write fails and is told.
    std::string path;
    // The empty check comes first because an empty folder would make the path "/" followed by the
    // file name, at the file system root.
    if (!context.temporaryFolder.empty() && CreateReportFolder(context.temporaryFolder))
        path = context.temporaryFolder + "/" + std::string(fileName);
    ReportFileTally files;
    // The file opens only after a successful write; a miss is left to TellFailures.
    if (files.Write(path, utf8Document))
        OpenReportFile(context, path);
    files.TellFailures(context);
}
