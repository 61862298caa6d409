#pragma once

#include "platform/qt/IFileChooser.h"

#include <QString>

namespace plat {

// Qt's own (non-native) file dialog, the same on every desktop. It adds no default suffix.
class QtFileChooser final : public IFileChooser {
public:
    std::optional<FileChoice> Save(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<FileChoice> Open(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(QWidget* parent, const FolderDialogRequest& request) override;
};

// The filter as Qt's dialog wants it: the description with the patterns in parentheses at its end.
QString QtNameFilter(const FileFilter& filter);

} // namespace plat
