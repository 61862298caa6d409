#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace plat {

struct FileFilter {
    std::string description; // "HTML fájlok (*.htm)"
    std::string patterns;    // "*.htm", several separated by ';'
};

// Reads a filter list written the classic way: "HTML fájlok (*.htm)|*.htm|CSV fájlok (*.csv)|*.csv||".
// A description without its pattern part is dropped.
std::vector<FileFilter> ParseFileFilters(std::string_view filterText);

struct FileDialogRequest {
    std::string title;
    std::vector<FileFilter> filters;
    int filterIndex = 1;   // the filter chosen at first, counted from 1
    std::string fileName;  // proposed name, may be empty
    std::string directory; // starting folder, empty for the default
    bool promptOverwrite = true;
};

struct FolderDialogRequest {
    std::string title;
    // Files are listed beside the folders (only folders can be chosen either way).
    bool includeFiles = false;
};

struct FileChoice {
    std::string path; // as typed: no extension is added, the caller applies its own rule
    int filterIndex;  // the filter chosen, counted from 1
};

// The file and folder dialogs. Code that asks for a file or a folder goes through the current
// chooser, so that tests can answer without a dialog blocking in its event loop. Empty result:
// cancelled.
class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    virtual std::optional<FileChoice> Save(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<FileChoice> Open(QWidget* parent, const FileDialogRequest& request) = 0;
    // The chosen folder's path.
    virtual std::optional<std::string> ChooseFolder(QWidget* parent, const FolderDialogRequest& request) = 0;
};

// The chooser in use: the Qt one unless another was installed.
IFileChooser& CurrentFileChooser();
// Installs a chooser for the process (nullptr restores the Qt one) and returns the one installed before. Not
// owned.
IFileChooser* SetFileChooser(IFileChooser* chooser);

} // namespace plat
