#pragma once

#include "platform/qt/IShellOpener.h"

namespace plat {

// Opens through the desktop's own handlers (xdg-open on Linux).
class QtShellOpener final : public IShellOpener {
public:
    bool OpenPath(const std::string& path) override;
    bool OpenAddress(const std::string& address) override;
};

} // namespace plat
