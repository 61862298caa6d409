/*
 * Runs one payroll export from the folder question to its last message. CPayrollExport keeps the
 * kind and the context for the whole run. Each step either succeeds or shows its own error and
 * ends the run, so later steps only run after earlier ones succeed. Users are read before
 * MakeOutput creates any file. Each user's day rows are fed to the output, and Finish writes what
 * is still pending.
 */
#include "app/exports/PayrollExportRun.h"

#include "app/exports/BrowseForFolder.h"
#include "app/exports/CNexonberOutput.h"
#include "app/exports/CNovitaxOutput.h"
#include "app/exports/CPayrollWorkbookOutput.h"
#include "app/exports/IExportQueries.h"
#include "app/exports/IExportStatus.h"
#include "app/exports/PayrollExportStatements.h"
#include "app/exports/PayrollWorkbookSheets.h"
#include "common/CLanguageTable.h"
#include "platform/core/NumberText.h"

#include <memory>

namespace {

constexpr int kErrorMs = 3000;
// Progress notices are shown for up to a minute, while errors and the closing notice last three
// seconds.
constexpr int kProgressMs = 60000;
constexpr int kDoneMs = 3000;

// One user to export: the id is spliced into the day statement, and the identifier is handed to
// AddDay. The identifier is empty for TopSoft and Kulcs-Bér, whose user statement selects only the
// id.
struct ExportUser {
    std::uint32_t id;
    std::string identifier;
};

using Rows = std::vector<std::vector<std::string>>;

const char* FolderQuestion(PayrollExportKind kind) {
    switch (kind) {
    case PayrollExportKind::kNexonber:
        return "Melyik mappába kerüljön a nexONBÉR export?";
    case PayrollExportKind::kNovitax:
        return "Melyik mappába kerüljön a Novitax export?";
    case PayrollExportKind::kTopSoft:
        return "Melyik mappába kerüljön a TopSoft export?";
    case PayrollExportKind::kKulcsBer:
        return "Melyik mappába kerüljön a Kulcs-Bér export?";
    }
    // Reached only for a value outside the enum.
    return "";
}

// TopSoft and Kulcs-Bér share one workbook output, which differs only in its file name and the
// functions that fill the header and each day row.
std::unique_ptr<IPayrollExportOutput> MakeOutput(PayrollExportKind kind) {
    switch (kind) {
    case PayrollExportKind::kNexonber:
        return std::make_unique<CNexonberOutput>();
    case PayrollExportKind::kNovitax:
        return std::make_unique<CNovitaxOutput>();
    case PayrollExportKind::kTopSoft:
        return std::make_unique<CPayrollWorkbookOutput>(kTopSoftFileName, SetTopSoftHeader, SetTopSoftDay);
    case PayrollExportKind::kKulcsBer:
        return std::make_unique<CPayrollWorkbookOutput>(kKulcsBerFileName, SetKulcsBerHeader, SetKulcsBerDay);
    }
    return nullptr;
}

class CPayrollExport {
public:
    CPayrollExport(PayrollExportKind kind, const PayrollExportContext& context)
        : m_kind(kind), m_context(context) {}

    void Run() {
        std::string folder = BrowseForFolder(FolderQuestion(m_kind), m_context.owner, false);
        if (folder.empty())
            return;
        // Create expects a folder path ending in '/', so the file names can be appended directly.
        if (folder.back() != '/')
            folder += '/';
        if (!OpenServer())
            return;
        Notice("Exportálás előkészítése...", kProgressMs);
        std::vector<ExportUser> users;
        if (!ReadUsers(users))
            return;
        // The files are created only after the users have been read, so a failed user read leaves
        // earlier export files untouched.
        std::unique_ptr<IPayrollExportOutput> output = MakeOutput(m_kind);
        std::string failedPath;
        if (!output->Create(folder, failedPath)) {
            Error("Nem sikerült létrehozni a fájlt: " + failedPath);
            return;
        }
        // A workbook that could not take every day is not saved: half an export must not pass for one.
        const std::optional<unsigned> skippedUsers = WriteDays(users, *output);
        // No value means the output refused a day. That error has already been shown, and Finish
        // is not called.
        if (!skippedUsers)
            return;
        if (!output->Finish(failedPath)) {
            Error("Nem sikerült a fájl írása: " + failedPath);
            return;
        }
        // Files are finished even when users were skipped, but the message is then an error. For
        // example, 10 users with 2 unreadable give a report naming 2.
        if (*skippedUsers > 0)
            Error("Az exportálás hiányos: " + std::to_string(*skippedUsers) +
                  " felhasználó adatai nem kérdezhetők le!");
        else
            Notice("Az exportálás befejeződött!", kDoneMs);
    }

private:
    bool OpenServer() {
        switch (m_context.queries.Open()) {
        case IExportQueries::Opening::kOpen:
            return true;
        case IExportQueries::Opening::kNoConnection:
            Error(g_languageTable.GetText("message_errorConnect"));
            return false;
        case IExportQueries::Opening::kNoDatabase:
            Error(g_languageTable.GetText("message_errorSQLConnect"));
            return false;
        }
        return false;
    }

    // A statement that fails here ends the export before any file is touched: exporting "no users"
    // would replace the previous files with empty ones.
    bool ReadOrReport(const std::string& statement, Rows& rows) {
        switch (m_context.queries.Read(statement, rows)) {
        case IExportQueries::Reading::kRows:
            return true;
        case IExportQueries::Reading::kQueryFailed:
            Error(g_languageTable.GetText("message_errorSQLQuery"));
            return false;
        case IExportQueries::Reading::kNoResult:
            Error(g_languageTable.GetText("message_errorSQLGetResult"));
            return false;
        }
        return false;
    }

    bool ReadUsers(std::vector<ExportUser>& users) {
        Rows rows;
        if (!ReadOrReport(ExportUserCountStatement(m_kind, m_context.firmId), rows))
            return false;
        // The count is the leading number of the first field of the first row. A missing row or
        // field counts as 0. A count of 0 is success with no users, and the user statement is not
        // sent.
        const std::uint32_t count = rows.empty() || rows[0].empty() ? 0 : plat::LeadingUint32(rows[0][0]);
        if (count == 0)
            return true;
        if (!ReadOrReport(ExportUserStatement(m_kind, m_context.firmId), rows))
            return false;
        // The count sets the most users taken; users added since it was read wait for the next export.
        for (const std::vector<std::string>& fields : rows) {
            if (users.size() == count)
                break;
            // An id field without a leading number gives 0, and a row without a second field gives
            // an empty identifier.
            users.push_back({plat::LeadingUint32(fields.empty() ? std::string() : fields[0]),
                             fields.size() > 1 ? fields[1] : std::string()});
        }
        return true;
    }

    // The number of users whose days could not be read, or none when the output could take no more.
    std::optional<unsigned> WriteDays(const std::vector<ExportUser>& users, IPayrollExportOutput& output) {
        unsigned skipped = 0;
        Rows rows;
        for (std::size_t i = 0; i < users.size(); ++i) {
            Notice("Exportálás... " + std::to_string(i + 1) + "/" + std::to_string(users.size()) +
                       " felhasználó",
                   kProgressMs);
            // A failed day statement is not reported on its own. The user is counted as skipped
            // and the loop goes on with the next user.
            if (m_context.queries.Read(ExportDayStatement(m_kind, m_context.period, users[i].id), rows) !=
                IExportQueries::Reading::kRows) {
                ++skipped;
                continue;
            }
            for (const std::vector<std::string>& fields : rows) {
                // The first day the output refuses stops the whole export, even in the middle of a
                // user's rows.
                if (!output.AddDay(users[i].identifier, fields)) {
                    Error("Az exportált adatok nem férnek el egy munkalapon (legfeljebb 65535 sor)!");
                    return std::nullopt;
                }
            }
        }
        return skipped;
    }

    void Notice(const std::string& text, int timeoutMs) { m_context.status.Show(text, false, timeoutMs); }
    void Error(const std::string& text) { m_context.status.Show(text, true, kErrorMs); }

    PayrollExportKind m_kind;
    // Held by reference, so the context must outlive the object. RunPayrollExportWith's temporary
    // lives only for the call to Run.
    const PayrollExportContext& m_context;
};

} // namespace

void RunPayrollExportWith(PayrollExportKind kind, const PayrollExportContext& context) {
    CPayrollExport(kind, context).Run();
}
