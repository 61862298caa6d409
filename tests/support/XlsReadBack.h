#pragma once

#include <string>

// An .xls file as xlrd, a reader independent of our writer, sees it (tests/support/xls_cells.py):
// "workbook", "sheet" and cell lines, and a "fault" line for every record xlrd or the script found
// wrong. `ok` is false when the reader found a fault or could not run.
struct XlsReadBack {
    bool ok = false;
    std::string lines;
};

XlsReadBack ReadXlsWithXlrd(const std::string& path);
// Whether the file's "Workbook" stream, read by xlrd's compound document reader, holds exactly the
// bytes of the second file.
XlsReadBack CompareXlsStream(const std::string& path, const std::string& expectedStreamPath);
// Every record of the file's "Workbook" stream as "record<TAB>TYPE<TAB>LENGTH" lines (TYPE in four
// upper-case hex digits), then "datemode<TAB>N" and "date<TAB>45356<TAB>YYYY-MM-DD": the date system
// as xlrd reads it, and the day a date cell holding that serial shows.
XlsReadBack ReadXlsRecords(const std::string& path);
