#include "guest/invoice/InvoiceImportFile.h"

#include "guest/CServerStatementReader.h"
#include "guest/invoice/InvoiceImportXml.h"
#include "net/ServerConnections.h"
#include "platform/qt/IMessageBox.h"

#include <QSaveFile>
#include <QString>

namespace {

constexpr const char* kCaption = "KorvantaClient";
constexpr const char* kOrderLost = "A számla adatai nem jutottak el a számlázó programhoz: ";

bool ReplaceFile(const std::string& path, const std::string& content) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(content.size());
    return file.write(content.data(), size) == size && file.commit();
}

} // namespace

InvoiceFileResult WriteInvoiceImportXml(IStatementReader& reader, const CPaymentChoice& choice,
                                        std::int32_t grossAmount, std::int32_t voucherAmount) {
    if (choice.firmIndex == 0)
        return {};
    std::vector<std::vector<std::string>> rows;
    if (reader.Read(InvoiceImportStatement(choice.firmId), rows) != StatementRead::kRows || rows.empty())
        return {};
    const InvoiceImportData data = InvoiceImportDataFromRow(rows.front());
    const std::string path = InvoiceImportFilePath(data.importPath);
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
    if (result.problem.empty())
        return;
    plat::MessageRequest request{result.problem, kCaption, plat::MessageButtons::Ok,
                                 plat::MessageIcon::Warning, 0};
    plat::CurrentMessageBox().Show(parent, request);
}
