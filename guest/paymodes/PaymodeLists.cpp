/*
 * Turns server rows into the dialog's two entry lists and turns the selected entries back into a
 * choice. Each list function reports the reader's result, and only rows that were read fill the
 * list.
 */
#include "guest/paymodes/PaymodeLists.h"

#include "common/TextFormat.h"
#include "guest/paymodes/PayMethods.h"
#include "platform/core/NumberText.h"

#include <cstdio>

namespace {

constexpr std::size_t kFirmIdDigits = 10;

} // namespace

StatementRead LoadPayMethodEntries(IStatementReader& reader, std::vector<std::string>& entries) {
    entries.clear();
    std::vector<std::vector<std::string>> rows;
    const StatementRead read = reader.Read(kPayMethodsStatement, rows);
    if (read != StatementRead::kRows)
        return read;
    for (const auto& row : rows) {
        // A row without columns gets id 0, which is not choosable, so the row is skipped.
        const std::uint32_t id = row.empty() ? 0 : plat::LeadingUint32(row[0]);
        if (IsPayMethodChangeable(id))
            entries.push_back(PayMethodEntryText(id, row.size() > 1 ? row[1] : std::string()));
    }
    return read;
}

StatementRead LoadInvoiceFirmEntries(IStatementReader& reader, std::vector<std::string>& entries) {
    // The placeholder goes in before the read, so even a failed read leaves it as the single entry
    // at index 0.
    entries.assign(1, kInvoiceFirmPlaceholder);
    std::vector<std::vector<std::string>> rows;
    const StatementRead read = reader.Read(kInvoiceFirmsStatement, rows);
    if (read != StatementRead::kRows)
        return read;
    for (const auto& row : rows) {
        char id[16];
        // The id is zero-padded to ten digits, matching kFirmIdDigits when it is read back. For
        // example, id 42 with name N gives "N [0000000042]".
        std::snprintf(id, sizeof id, "%010u", row.empty() ? 0U : plat::LeadingUint32(row[0]));
        entries.push_back((row.size() > 1 ? row[1] : std::string()) + " [" + id + "]");
    }
    return read;
}

int PreselectedMethodIndex(const std::vector<std::string>& entries, std::string_view methodText) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == methodText)
            return static_cast<int>(i);
    }
    return entries.empty() ? -1 : 0;
}

std::uint32_t InvoiceFirmIdFromEntry(std::string_view firmText) {
    const std::size_t bracket = firmText.rfind('[');
    if (bracket == std::string_view::npos)
        return 0;
    return ParseUnsignedAt(firmText, bracket + 1, kFirmIdDigits);
}

CPaymentChoice MakePaymentChoice(int methodIndex, const std::string& methodText, int firmIndex,
                                 const std::string& firmText) {
    CPaymentChoice choice;
    choice.methodIndex = methodIndex;
    choice.methodText = methodText;
    // The method id drives the invoice mode. For example, "[05] X" gives id 5 and pay mode 2. The
    // placeholder firm has no '[', so its firmId is 0.
    choice.methodId = ParseBracketNumber(methodText);
    choice.invoicePayMode = PayMethodToInvoicePayMode(choice.methodId);
    choice.firmIndex = firmIndex;
    choice.firmText = firmText;
    choice.firmId = InvoiceFirmIdFromEntry(firmText);
    return choice;
}
