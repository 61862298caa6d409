#pragma once

#include <string>

class QWidget;

namespace plat {

class IShellOpener;

// Has the desktop open a file or folder the program wrote. Where no program opens it, a warning box
// tells the operator `notOpenedText` followed by the whole path: a box rather than the message bar, as
// the path has to stay readable until the operator has found it. The box waits for the operator, so
// no query slot may be held while this runs. True when the desktop opened it.
bool OpenPathOrTell(IShellOpener& opener, QWidget* parent, const std::string& path,
                    const std::string& notOpenedText, const std::string& caption);

} // namespace plat
