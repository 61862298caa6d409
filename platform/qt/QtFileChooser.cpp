/*
 * Runs Qt's non-native file dialog for saving, opening and choosing folders, and remembers the
 * last folder across dialogs in this run. RunDialog serves both Save and Open. It turns the
 * request's filters into Qt name filters, preselects one by its 1-based index, and reports the
 * chosen filter back as a 1-based index. ParseFileFilters splits a bar-separated list into
 * description and pattern pairs. CurrentFileChooser returns an installed chooser or the Qt one
 * held here, and SetFileChooser swaps it atomically.
 */
#include "platform/qt/QtFileChooser.h"

#include <atomic>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace plat {
namespace {

// The folder of the last file or folder chosen in this run (UI thread only).
QString& LastFolder() {
    static QString folder;
    return folder;
}

// Where a dialog opens without a folder of its own: the folder last used, else the operator's home;
// never the program's working folder.
QString StartFolder(const std::string& requested) {
    if (!requested.empty())
        return QString::fromStdString(requested);
    const QString& last = LastFolder();
    // A remembered folder that has since disappeared is passed over in favour of the home folder.
    return !last.isEmpty() && QDir(last).exists() ? last : QDir::homePath();
}

std::optional<FileChoice> RunDialog(QWidget* parent, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent, QString::fromStdString(request.title), StartFolder(request.directory));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !request.promptOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList nameFilters;
    for (const FileFilter& filter : request.filters)
        nameFilters << QtNameFilter(filter);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // An index out of range, including 0 and negative ones, falls back to the first filter;
        // filterIndex 3 with two filters, for example, selects filter 1.
        const int chosen =
            request.filterIndex >= 1 && request.filterIndex <= nameFilters.size() ? request.filterIndex : 1;
        dialog.selectNameFilter(nameFilters.at(chosen - 1));
    }
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Remembers the folder holding the chosen file, so /home/u/a.txt leaves /home/u for the next
    // dialog.
    LastFolder() = QFileInfo(dialog.selectedFiles().constFirst()).absolutePath();
    // When no filters were given, or the selected one is not in the list, indexOf gives -1 and the
    // reported index becomes 1. The path is converted with QFile::encodeName into the local
    // file-name encoding.
    const int filterPosition = static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter()));
    return FileChoice{QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString(),
                      filterPosition >= 0 ? filterPosition + 1 : 1};
}

QtFileChooser g_qtFileChooser;
std::atomic<IFileChooser*> g_fileChooser{nullptr};

} // namespace

// Semicolons become spaces, which Qt uses between patterns. A description that already ends with
// the patterns in parentheses, written with either separator, is returned unchanged. Otherwise the
// patterns are appended, so "Text" with "*.txt;*.log" gives "Text (*.txt *.log)".
QString QtNameFilter(const FileFilter& filter) {
    const QString description = QString::fromStdString(filter.description);
    QString patterns = QString::fromStdString(filter.patterns);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')) ||
        description.endsWith(QLatin1Char('(') + QString::fromStdString(filter.patterns) + QLatin1Char(')')))
        return description;
    return description + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

std::optional<FileChoice> QtFileChooser::Save(QWidget* parent, const FileDialogRequest& request) {
    return RunDialog(parent, request, true);
}

std::optional<FileChoice> QtFileChooser::Open(QWidget* parent, const FileDialogRequest& request) {
    return RunDialog(parent, request, false);
}

std::optional<std::string> QtFileChooser::ChooseFolder(QWidget* parent, const FolderDialogRequest& request) {
    QFileDialog dialog(parent, QString::fromStdString(request.title), StartFolder({}));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, !request.includeFiles);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Stores the chosen folder itself, not its parent.
    LastFolder() = dialog.selectedFiles().constFirst();
    return QFile::encodeName(LastFolder()).toStdString();
}

// Splits at every bar, keeping empty parts, then pairs the parts as description and patterns.
// "Text|*.txt|All|*.*||" yields the parts Text, *.txt, All, *.* and two empty ones, so the result
// is two filters, stopping at the empty description. A last description with no patterns after it
// is dropped, and empty text gives no filters.
std::vector<FileFilter> ParseFileFilters(std::string_view filterText) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filterText.size()) {
        const std::size_t bar = filterText.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filterText.size() : bar;
        parts.emplace_back(filterText.substr(start, end - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    std::vector<FileFilter> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break; // the "||" that ends the list
        filters.push_back({parts[i], parts[i + 1]});
    }
    return filters;
}

IFileChooser& CurrentFileChooser() {
    IFileChooser* installed = g_fileChooser.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : g_qtFileChooser;
}

IFileChooser* SetFileChooser(IFileChooser* chooser) {
    return g_fileChooser.exchange(chooser, std::memory_order_acq_rel);
}

} // namespace plat
