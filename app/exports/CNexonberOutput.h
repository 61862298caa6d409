/*
 * Declares the nexONBÉR payroll output, whose files sit in an array indexed by NexonberFile and
 * are closed by their destructors when Finish is not reached.
 */
#pragma once

#include "app/exports/CExportTextFile.h"
#include "app/exports/IPayrollExportOutput.h"
#include "app/exports/NexonberLines.h"

#include <array>

// The five CSV files of the nexONBÉR export.
class CNexonberOutput final : public IPayrollExportOutput {
public:
    bool Create(const std::string& folder, std::string& failedPath) override;
    bool AddDay(const std::string& identifier, const std::vector<std::string>& fields) override;
    bool Finish(std::string& failedPath) override;

private:
    std::array<CExportTextFile, kNexonberFileCount> m_files;
};
