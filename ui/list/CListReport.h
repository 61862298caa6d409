#pragma once

#include "ui/list/ListReportWriter.h"

#include <string>

class CMyListCtrl;
class QPrinter;

// What a list gives out of itself: the report file the operator names (HTML or CSV) and the printed
// table. Both take the list as it is shown: visible columns in display order, passwords masked. The
// operator is asked through the modal seams, so that tests answer without a dialog.
class CListReport {
public:
    explicit CListReport(CMyListCtrl& list) : m_list(list) {}

    // Saves the rows (only the selected ones when more than one is selected) as an HTML or CSV file
    // that the operator names.
    void SaveReport(const std::string& emptyReportText, const std::string& saveDialogTitle,
                    const std::string& reportTitle);
    // The visible, not greyed columns in display order and the rows the report takes, as shown.
    static ReportTable MakeReportTable(const CMyListCtrl& list, const std::string& title);
    // Prints the list on the default printer (or one the operator picks).
    void Print(int fontSizePoints, const std::string& emptyListText, const std::string& noPrinterText,
               const std::string& title, bool useDefaultPrinter);
    // Prints on a printer already set up; false when the printer failed.
    bool PrintTo(QPrinter& printer, int fontSizePoints, const std::string& emptyListText,
                 const std::string& title);

private:
    bool HasReportContent() const;
    // The file dialog asked about the name as typed; a name the extension was added to is asked here.
    bool MayWrite(const ReportFilePath& file);

    CMyListCtrl& m_list;
};
