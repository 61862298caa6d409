/*
 * Asks the opener to open the path. Only when the opener reports failure does it show a warning
 * through ShowMessage, with the text and the path joined directly, and return false.
 */
#include "platform/qt/OpenPathOrTell.h"

#include "platform/qt/IMessageBox.h"
#include "platform/qt/IShellOpener.h"

namespace plat {

bool OpenPathOrTell(IShellOpener& opener, QWidget* parent, const std::string& path,
                    const std::string& notOpenedText, const std::string& caption) {
    if (opener.OpenPath(path))
        return true;
    ShowMessage(parent, notOpenedText + path, caption, MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

} // namespace plat
