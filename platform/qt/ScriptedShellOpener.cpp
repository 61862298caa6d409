/*
 * Test shell opener that is installed for the process while it lives. Both open calls log their
 * argument and return the one m_succeeds flag, so a single setting governs paths and addresses
 * alike.
 */
#include "platform/qt/ScriptedShellOpener.h"

namespace plat {

ScriptedShellOpener::ScriptedShellOpener() : m_previous(SetShellOpener(this)) {}

ScriptedShellOpener::~ScriptedShellOpener() {
    SetShellOpener(m_previous);
}

bool ScriptedShellOpener::OpenPath(const std::string& path) {
    m_paths.push_back(path);
    return m_succeeds;
}

bool ScriptedShellOpener::OpenAddress(const std::string& address) {
    m_addresses.push_back(address);
    return m_succeeds;
}

} // namespace plat
