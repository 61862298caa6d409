/*
 * Writes the invoicing program's order-import file for a sale and reports why an order that was
 * asked for got lost. The overload taking a reader reads the firm's row with the settings, builds
 * the XML and replaces the file. The other overload runs it on a server statement reader and shows
 * any problem in a warning box.
 */
#include "guest/invoice/InvoiceImportFile.h"

#include "guest/CServerStatementReader.h"
#include "guest/invoice/InvoiceImportXml.h"
#include "net/ServerConnections.h"
#include "platform/qt/IMessageBox.h"

#include <string>
#include <vector>

#include <QSaveFile>
#include <QString>

namespace {

constexpr const char* kCaption = "KorvantaClient";
constexpr const char* kOrderLost = "A számla adatai nem jutottak el a számlázó programhoz: ";

bool ReplaceFile(const std::string& path, const std::string& content) {
    // QSaveFile writes to a temporary file, and only commit() renames it over the target. A failed
    // or short write returns false before commit(), so the old file stays and the temporary one is
    // discarded.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(content.size());
    return file.write(content.data(), size) == size && file.commit();
}

} // namespace

InvoiceFileResult WriteInvoiceImportXml(IStatementReader& reader, const CPaymentChoice& choice,
                                        std::int32_t grossAmount, std::int32_t voucherAmount) {
    // firmIndex 0 means no firm was chosen, so no order is wanted; the empty result tells the
    // cashier nothing.
    if (choice.firmIndex == 0)
        return {};
    // The order is written once the register has taken the money: an order that cannot be made is
    // lost unless the cashier hears of it.
    std::vector<std::vector<std::string>> rows;
    const StatementRead read = reader.Read(InvoiceImportStatement(choice.firmId), rows);
    if (read != StatementRead::kRows)
        return {false, kOrderLost + std::string("a cég számlázási adatai nem olvashatók a szerverről.")};
    if (rows.empty())
        return {false, kOrderLost + std::string("a választott cég (") + std::to_string(choice.firmId) +
                           ") nem szerepel az adatbázisban."};
    const InvoiceImportData data = InvoiceImportDataFromRow(rows.front());
    // Backslashes become slashes here. '\\host\share' turns into '//host/share/…' and passes the
    // absolute check below, while 'C:\Import' turns into 'C:/Import/…' and is refused.
    const std::string path = InvoiceImportFilePath(data.importPath);
    // An empty import-folder setting means no file is wanted, and this ends as silently as having
    // no firm.
    if (path.empty())
        return {};
    // A relative folder (a Windows drive letter among them) would put the file wherever the program
    // happens to run, where the invoicing program never looks.
    if (path.front() != '/')
        return {false,
                kOrderLost + std::string("az importmappa (") + data.importPath + ") nem abszolút útvonal."};
    if (!ReplaceFile(path, BuildInvoiceImportXml(choice.firmId, choice.invoicePayMode, data, grossAmount,
                                                 voucherAmount)))
        return {false, kOrderLost + std::string("a(z) ") + path + " fájl nem írható."};
    return {true, {}};
}

void WriteInvoiceImportXml(const CPaymentChoice& choice, std::int32_t grossAmount, std::int32_t voucherAmount,
                           QWidget* parent) {
    CServerStatementReader reader(g_serverConnection, 0);
    const InvoiceFileResult result = WriteInvoiceImportXml(reader, choice, grossAmount, voucherAmount);
    // Success and both silent cases carry an empty problem, so only a lost order opens the box.
    if (result.problem.empty())
        return;
    plat::MessageRequest request{result.problem, kCaption, plat::MessageButtons::Ok,
                                 plat::MessageIcon::Warning, 0};
    plat::CurrentMessageBox().Show(parent, request);
}
