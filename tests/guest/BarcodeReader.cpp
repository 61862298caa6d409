/*
 * Runs outside command-line tools on files in a temporary directory and hands back their standard
 * output: zbarimg for barcodes in a picture, pdftoppm to turn one PDF page into a PNG, and
 * pdftotext for a PDF's text. A tool that fails or runs too long gives empty output, so callers
 * see no codes, a null image or empty text rather than an error.
 */
#include "tests/guest/BarcodeReader.h"

#include "tests/support/TemporaryDirectory.h"

#include <QImage>
#include <QProcess>
#include <QStringList>

namespace {

constexpr int kToolTimeoutMs = 60000;

QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // After the timeout the process is killed and waited for, and an empty result is returned.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

std::vector<std::string> ReadBarcodesFromFile(const std::string& path) {
    // --raw keeps the bytes as encoded; --nodbus keeps a missing session bus out of the output.
    const QByteArray output =
        RunTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                            QStringLiteral("--nodbus"), QString::fromStdString(path)});
    std::vector<std::string> symbols;
    // zbarimg prints one symbol per line, and the empty piece after the final newline is dropped.
    for (const QByteArray& line : output.split('\n')) {
        if (!line.isEmpty())
            symbols.push_back(line.toStdString());
    }
    return symbols;
}

std::vector<std::string> ReadBarcodes(const QImage& picture) {
    TemporaryDirectory folder;
    const std::string path = folder.FilePath("codes.png");
    // A picture that cannot be saved reads as no codes found.
    if (!picture.save(QString::fromStdString(path), "PNG"))
        return {};
    return ReadBarcodesFromFile(path);
}

QImage RasterisePdf(const std::string& pdfPath, int dotsPerInch, int page) {
    TemporaryDirectory folder;
    const std::string prefix = folder.FilePath("page");
    // With -singlefile the output is the prefix plus ".png". The image is loaded before the folder
    // goes out of scope.
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-gray"),
             QStringLiteral("-png"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-singlefile"), QString::fromStdString(pdfPath),
             QString::fromStdString(prefix)});
    return QImage(QString::fromStdString(prefix + ".png"));
}

std::string PdfText(const std::string& pdfPath, int page) {
    QStringList arguments;
    // A page of 0 or less passes no range, so the text of all pages is returned. The "-" argument
    // sends the text to standard output.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    arguments << QString::fromStdString(pdfPath) << QStringLiteral("-");
    return RunTool(QStringLiteral("pdftotext"), arguments).toStdString();
}
