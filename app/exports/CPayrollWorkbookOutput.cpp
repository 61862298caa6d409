#include "app/exports/CPayrollWorkbookOutput.h"

namespace {

// The sheet's name is the one Excel gives the first sheet of a new workbook.
constexpr const char* kSheetName = "Sheet1";

} // namespace

CPayrollWorkbookOutput::CPayrollWorkbookOutput(const char* fileName, HeaderSetter setHeader, DaySetter setDay)
    : m_fileName(fileName), m_setDay(setDay), m_sheet(m_workbook.AddSheet(kSheetName)) {
    setHeader(*m_sheet);
}

bool CPayrollWorkbookOutput::Create(const std::string& folder, std::string& /*failedPath*/) {
    // The workbook is written whole when the export finishes.
    m_path = folder + m_fileName;
    return true;
}

bool CPayrollWorkbookOutput::AddDay(const std::string& /*identifier*/,
                                    const std::vector<std::string>& fields) {
    if (!m_setDay(*m_sheet, m_nextRow, fields))
        return false;
    ++m_nextRow;
    return true;
}

bool CPayrollWorkbookOutput::Finish(std::string& failedPath) {
    if (m_workbook.SaveAs(m_path))
        return true;
    failedPath = m_path;
    return false;
}
