#pragma once

#include "common/CLanguageTable.h"
#include "platform/qt/ScriptedShellOpener.h"
#include "reports/ReportContext.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/views/support/RecordingMessages.h"

#include <string>
#include <vector>

class ISqlSession;

// A report's context for a test: the report root in a temporary folder, the stand-in's Hungarian texts
// of the report keys, the messages and the openings recorded; the sessions are the test's. The period
// is March 2024 until the test sets another.
class ReportTestContext {
public:
    ReportTestContext(ISqlSession& mainSlot, ISqlSession& workerSlot);

    ReportContext& Context() { return m_context; }
    const std::string& Root() const { return m_context.reportRoot; }
    // The language texts the report reads; a test may add its own.
    CLanguageTable& Texts() { return m_texts; }
    // A file of the lists of fixed names, in the private temporary folder.
    std::string TemporaryFile(const std::string& name) const {
        return m_context.temporaryFolder + "/" + name;
    }
    // Every file below the report root, as paths relative to it, sorted.
    std::vector<std::string> Files() const;
    const std::vector<std::string>& Messages() const { return m_messages.Shown(); }
    const std::vector<std::string>& OpenedPaths() const { return m_opener.OpenedPaths(); }
    const std::vector<std::string>& OpenedAddresses() const { return m_opener.OpenedAddresses(); }
    // Whether the desktop opens what it is asked to (it does until told otherwise).
    void SetOpenerSucceeds(bool succeeds) { m_opener.SetSucceeds(succeeds); }

private:
    TemporaryDirectory m_folder;
    RecordingMessages m_messages;
    plat::ScriptedShellOpener m_opener;
    CLanguageTable m_texts;
    ReportContext m_context;
};

// A report file's text, read back from Windows-1250 into UTF-8.
std::string ReadReportText(const std::string& path);

// The date of the period's picker: y-m-d at 0:00:00.
SYSTEMTIME ReportTestDate(int year, int month, int day);

// The parsed HTML of a report file (tests/reports/html_tables.py): charset, title, tables, rows and
// cells, one a line, and "fault" lines for tags no report writes.
struct HtmlTables {
    bool ok = false;
    std::string lines;
};
HtmlTables ReadHtmlTables(const std::string& path);
