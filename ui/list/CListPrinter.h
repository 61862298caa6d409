#pragma once

#include <string>

class CMyListCtrl;
class QPrinter;

// Prints a list as a table: the captions in bold on each page's first line, the rows under them
// between thin rules, the columns sharing the page width as they share the list's, and a footer
// with the title, the page number and the time of printing.
class CListPrinter {
public:
    enum class Result { Printed, NothingToPrint, PrinterFailed };

    explicit CListPrinter(CMyListCtrl& list) : m_list(list) {}

    Result Print(QPrinter& printer, int fontSizePoints, const std::string& title);

private:
    CMyListCtrl& m_list;
};
