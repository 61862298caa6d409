/*
 * Writes the invoicing program's order-import XML for a sale: one statement reads the firm's
 * import data, the file path is derived from it, and the built XML replaces the file as a whole.
 */
#include "guest/InvoiceImportFile.h"

#include "guest/CServerStatementReader.h"
#include "guest/InvoiceImportXml.h"
#include "net/ServerConnections.h"

#include <QSaveFile>
#include <QString>

namespace {

// QSaveFile writes to a temporary file, and only commit() puts it in place, so a failed or short
// write leaves the old file as it was.
bool ReplaceFile(const std::string& path, const std::string& content) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(content.size());
    // The commit is made only after the whole content was written.
    return file.write(content.data(), size) == size && file.commit();
}

} // namespace

bool WriteInvoiceImportXml(IStatementReader& reader, const CPaymentChoice& choice, std::int32_t grossAmount,
                           std::int32_t voucherAmount) {
    // A firm index of 0 means no firm was chosen, so nothing is written.
    if (choice.firmIndex == 0)
        return false;
    std::vector<std::vector<std::string>> rows;
    // No link, a failed statement and an empty result all end without a file.
    if (reader.Read(InvoiceImportStatement(choice.firmId), rows) != StatementRead::kRows || rows.empty())
        return false;
    const InvoiceImportData data = InvoiceImportDataFromRow(rows.front());
    const std::string path = InvoiceImportFilePath(data.importPath);
    // An empty path means no import folder could be formed.
    if (path.empty())
        return false;
    return ReplaceFile(
        path, BuildInvoiceImportXml(choice.firmId, choice.invoicePayMode, data, grossAmount, voucherAmount));
}

void WriteInvoiceImportXml(const CPaymentChoice& choice, std::int32_t grossAmount,
                           std::int32_t voucherAmount) {
    CServerStatementReader reader(g_serverConnection, 0);
    WriteInvoiceImportXml(reader, choice, grossAmount, voucherAmount);
}
