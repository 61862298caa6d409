#pragma once

#include "reports/ReportPeriod.h"

#include <cstdint>
#include <functional>
#include <string>

class CLanguageTable;
class IMessageSink;
class ISqlSession;
namespace plat {
class IShellOpener;
}

// Who runs the report, as far as the reports need to know.
struct ReportOperator {
    std::uint32_t viewRights = 0;
    // The operator's firm, 0 when bound to none.
    std::uint32_t firmId = 0;
    // The card holder linked to the operator, 0 when none.
    std::uint32_t linkedUserId = 0;
    // `installers`.`name`.
    std::string loginName;
    std::string languageTableName;
};

// Where the server's web reports are published: the scheme, host and port of the login's settings.
struct WebReportServer {
    std::string scheme = "http";
    std::string host;
    std::uint32_t port = 80;
};

// Everything a report takes from outside itself. The program fills it from the server link, the main
// window and the operator's session (RunReport); a test fills it with scripted sessions, a temporary
// folder and a recording opener, so that every report runs headless.
struct ReportContext {
    // Slot 0: the report's main statement; slot 2: the statements issued per worker.
    ISqlSession& mainSlot;
    ISqlSession& workerSlot;
    // The message bar: errors stay 3000 ms.
    IMessageSink& messages;
    plat::IShellOpener& opener;
    const CLanguageTable& texts;
    ReportPeriod period;
    ReportOperator user;
    // The list filter of the view shown, spliced in unchanged (zero or more " AND (...) \n" clauses).
    std::string filterSql;
    // "<desktop>/KorvantaReports".
    std::string reportRoot;
    // The private folder of the reports with fixed file names.
    std::string temporaryFolder;
    WebReportServer web;
    // The main list shows the events view: the web reports then pass the period on.
    bool eventsViewActive = false;
    // The busy cursor, on and off; empty where there is none.
    std::function<void(bool on)> setBusy;
};
