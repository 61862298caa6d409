#pragma once

#include "platform/core/RegistryStore.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <optional>
#include <string>
#include <string_view>

// Each test gets its own settings store and credential key in a private configuration folder.
class PrivateSettings {
public:
    PrivateSettings() : m_environment("XDG_CONFIG_HOME", m_dir.Path()) {}

    // A value exactly as stored, with its type.
    std::optional<plat::RegistryValue> Raw(std::string_view key, std::string_view name) const {
        return plat::RegistryStore(plat::RegistryStore::UserStorePath()).Read(key, name);
    }
    // The whole settings file as it lies on disk.
    std::string FileText() const { return ReadFile(plat::RegistryStore::UserStorePath()); }
    const std::string& Folder() const { return m_dir.Path(); }

private:
    TemporaryDirectory m_dir;
    ScopedEnvironment m_environment;
};
