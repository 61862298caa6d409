#pragma once

#include "app/exports/IPayrollExportOutput.h"
#include "xls/CXlsWorkbook.h"

#include <cstdint>

// The workbook of the TopSoft or the Kulcs-Bér export: one sheet, a header row, each day in the next
// row across all users; saved under its fixed name when the export finishes.
class CPayrollWorkbookOutput final : public IPayrollExportOutput {
public:
    using HeaderSetter = void (*)(CXlsSheet& sheet);
    using DaySetter = bool (*)(CXlsSheet& sheet, std::uint32_t row, const std::vector<std::string>& fields);

    CPayrollWorkbookOutput(const char* fileName, HeaderSetter setHeader, DaySetter setDay);

    bool Create(const std::string& folder, std::string& failedPath) override;
    bool AddDay(const std::string& identifier, const std::vector<std::string>& fields) override;
    bool Finish(std::string& failedPath) override;

private:
    const char* m_fileName;
    DaySetter m_setDay;
    CXlsWorkbook m_workbook;
    CXlsSheet* m_sheet;
    std::uint32_t m_nextRow = 1;
    std::string m_path;
};
