#pragma once

// The four payroll and HR exports of the time-attendance popup.
enum class PayrollExportKind {
    kNexonber,
    kNovitax,
    kTopSoft,
    kKulcsBer,
};
