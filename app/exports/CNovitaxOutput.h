/*
 * Declares the Novitax payroll output over one export text file, which the file object closes on
 * destruction when Finish is not called.
 */
#pragma once

#include "app/exports/CExportTextFile.h"
#include "app/exports/IPayrollExportOutput.h"

// The one CSV file of the Novitax export.
class CNovitaxOutput final : public IPayrollExportOutput {
public:
    bool Create(const std::string& folder, std::string& failedPath) override;
    bool AddDay(const std::string& identifier, const std::vector<std::string>& fields) override;
    bool Finish(std::string& failedPath) override;

private:
    CExportTextFile m_file;
};
