/*
 * Asks the program's file chooser for a folder and turns a cancelled choice into an empty text.
 */
#include "app/exports/BrowseForFolder.h"

#include "platform/qt/IFileChooser.h"

std::string BrowseForFolder(const std::string& title, QWidget* owner, bool includeFiles) {
    const std::optional<std::string> folder =
        plat::CurrentFileChooser().ChooseFolder(owner, {title, includeFiles});
    return folder.value_or(std::string());
}
