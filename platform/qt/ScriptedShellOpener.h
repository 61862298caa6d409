#pragma once

#include "platform/qt/IShellOpener.h"

#include <string>
#include <vector>

namespace plat {

// An opener for tests: records every path and address it is asked to open, in order, and answers as
// told. Installed for the process while it lives.
class ScriptedShellOpener final : public IShellOpener {
public:
    ScriptedShellOpener();
    ~ScriptedShellOpener() override;
    ScriptedShellOpener(const ScriptedShellOpener&) = delete;
    ScriptedShellOpener& operator=(const ScriptedShellOpener&) = delete;

    void SetSucceeds(bool succeeds) { m_succeeds = succeeds; }
    const std::vector<std::string>& OpenedPaths() const { return m_paths; }
    const std::vector<std::string>& OpenedAddresses() const { return m_addresses; }

    bool OpenPath(const std::string& path) override;
    bool OpenAddress(const std::string& address) override;

private:
    IShellOpener* m_previous;
    bool m_succeeds = true;
    std::vector<std::string> m_paths;
    std::vector<std::string> m_addresses;
};

} // namespace plat
