/*
 * Turns the list into a report. Saving builds a ReportTable from the visible columns and the
 * selected or all rows and encodes it as HTML or CSV. The file is written through QSaveFile after
 * an overwrite check. Printing picks the default or a chosen printer and hands the job to
 * CListPrinter, showing a message when there is nothing to print or printing fails.
 */
#include "ui/list/CListReport.h"

#include "common/CLanguageTable.h"
#include "platform/qt/IFileChooser.h"
#include "platform/qt/IMessageBox.h"
#include "ui/list/CListPrinter.h"
#include "ui/list/CMyListCtrl.h"

#include <numeric>
#include <optional>

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace {

constexpr const char* kOverwriteQuestionKey = "message_fileExistsOverwrite";
// Used when the language table has no text for the key; its %s takes the path.
constexpr const char* kOverwriteQuestionDefault = "A fájl már létezik:\n%s\n\nFelülírja?";
// This message reads the same in every language.
constexpr const char* kFileNotCreatedText = "A fájl nem hozható létre!";

// A message with only an OK button and no caption.
void Tell(QWidget* parent, const std::string& text, plat::MessageIcon icon = plat::MessageIcon::None) {
    plat::ShowMessage(parent, text, std::string(), plat::MessageButtons::Ok, icon);
}

// The question before an existing file is replaced, in the operator's language, naming the file.
std::string ReportOverwriteQuestion(const std::string& path) {
    std::string question = g_languageTable.GetText(kOverwriteQuestionKey, {}, {}, kOverwriteQuestionDefault);
    // The path is put in as text: a language text is never used as a printf format.
    const std::size_t at = question.find("%s");
    // Only the first %s is replaced; a text without one is shown without the path.
    if (at != std::string::npos)
        question.replace(at, 2, path);
    return question;
}

} // namespace

// True only with at least one row and at least one column of positive width that is not greyed,
// the same columns MakeReportTable keeps.
bool CListReport::HasReportContent() const {
    if (m_list.GetItemCount() == 0)
        return false;
    for (int column = 0; column < m_list.GetColumnCount(); ++column) {
        if (m_list.GetColumnWidth(column) > 0 && !m_list.IsColumnGreyed(column))
            return true;
    }
    return false;
}

ReportTable CListReport::MakeReportTable(const CMyListCtrl& list, const std::string& title) {
    ReportTable table;
    table.title = title;
    std::vector<int> columns;
    // Columns follow the on-screen order; greyed and zero-width columns are left out.
    for (int column : list.GetColumnOrder()) {
        if (list.IsColumnGreyed(column) || list.GetColumnWidth(column) <= 0)
            continue;
        columns.push_back(column);
        table.columns.push_back({list.GetColumnCaption(column), list.GetColumnAlign(column)});
    }
    std::vector<int> rows = list.GetSelectedRows();
    // Two or more selected rows are reported alone; one or none means the whole list, so a single
    // selected row still gives every row.
    if (rows.size() < 2) {
        rows.resize(static_cast<std::size_t>(list.GetItemCount()));
        std::iota(rows.begin(), rows.end(), 0);
    }
    for (int row : rows) {
        std::vector<std::string> cells;
        for (int column : columns)
            cells.push_back(list.DisplayText(row, column));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

bool CListReport::MayWrite(const ReportFilePath& file) {
    // The save dialog's own overwrite prompt saw the name as chosen. Only when ReportFileFor added
    // an extension can the real path name another, existing file, and only then is the question
    // asked.
    if (!file.extensionAdded || !QFileInfo::exists(QString::fromStdString(file.path)))
        return true;
    return plat::ShowMessage(&m_list, ReportOverwriteQuestion(file.path), std::string(),
                             plat::MessageButtons::YesNo, plat::MessageIcon::Question,
                             1) == plat::MessageAnswer::Yes;
}

void CListReport::SaveReport(const std::string& emptyReportText, const std::string& saveDialogTitle,
                             const std::string& reportTitle) {
    if (!HasReportContent()) {
        Tell(&m_list, emptyReportText);
        return;
    }

    plat::FileDialogRequest request;
    request.title = saveDialogTitle;
    request.filters = plat::ParseFileFilters(kReportFileFilters);
    // Filter numbers count from 1: the first filter is preselected, and choosing the second gives
    // CSV, any other HTML.
    request.filterIndex = 1;
    request.promptOverwrite = true;
    const std::optional<plat::FileChoice> choice = plat::CurrentFileChooser().Save(&m_list, request);
    if (!choice)
        return;
    const ReportFormat format = choice->filterIndex == 2 ? ReportFormat::Csv : ReportFormat::Html;
    const ReportFilePath file = ReportFileFor(choice->path, format);
    if (!MayWrite(file))
        return;

    const std::string bytes = EncodeReport(MakeReportTable(m_list, reportTitle), format);
    // QSaveFile replaces the target only on commit, so a failed open or a short write leaves an
    // existing file untouched.
    QSaveFile output(QString::fromStdString(file.path));
    const bool written =
        output.open(QIODevice::WriteOnly) &&
        output.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        output.commit();
    if (!written)
        Tell(&m_list, kFileNotCreatedText, plat::MessageIcon::Error);
}

void CListReport::Print(int fontSizePoints, const std::string& emptyListText,
                        const std::string& noPrinterText, const std::string& title, bool useDefaultPrinter) {
    // An empty list is reported before any printer is looked up or any dialog opened.
    if (m_list.GetItemCount() == 0) {
        Tell(&m_list, emptyListText);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (useDefaultPrinter) {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            Tell(&m_list, noPrinterText);
            return;
        }
        printer.setPrinterName(defaultPrinter.printerName());
    } else {
        QPrintDialog dialog(&printer, &m_list);
        // Empty options leave the dialog's optional choices turned off.
        dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // An invalid printer and a failed print both show the no-printer text.
    if (!printer.isValid() || !PrintTo(printer, fontSizePoints, emptyListText, title))
        Tell(&m_list, noPrinterText);
}

bool CListReport::PrintTo(QPrinter& printer, int fontSizePoints, const std::string& emptyListText,
                          const std::string& title) {
    const CListPrinter::Result result = CListPrinter(m_list).Print(printer, fontSizePoints, title);
    // Nothing to print is reported with the empty-list text, and returning true keeps Print from
    // showing the no-printer text as well.
    if (result == CListPrinter::Result::NothingToPrint) {
        Tell(&m_list, emptyListText);
        return true;
    }
    return result == CListPrinter::Result::Printed;
}
