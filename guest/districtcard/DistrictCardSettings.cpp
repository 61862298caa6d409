/*
 * Reads the card service's settings from `config` in one statement and builds the service address
 * from them.
 */
#include "guest/districtcard/DistrictCardSettings.h"

#include "views/frame/ISqlSession.h"

#include <array>

namespace {

// Order matters: the statement's columns follow this list, and ReadDistrictCardSettings maps
// column i to the struct's i-th field.
constexpr std::array<const char*, 8> kNames = {
    "bervarCardLoginName",
    "bervarCardPassword",
    "bervarCardFacility",
    "bervarCardConsumer",
    "bervarCardPreferenceInPercent",
    "bervarCardPreferencePerDay",
    "bervarCardServiceUrl",
    "bervarCardServiceNamespace",
};

} // namespace

std::string DistrictCardSettingsStatement() {
    std::string statement = "SELECT ";
    // One scalar subquery per name, so a single row comes back even when some names have no
    // `config` row.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        statement += std::string(i == 0 ? "" : ", ") + "(SELECT `value` FROM `config` WHERE `name`='" +
                     kNames[i] + "')";
    return statement;
}

std::optional<DistrictCardSettings> ReadDistrictCardSettings(ISqlSession& session) {
    std::optional<DistrictCardSettings> settings;
    const auto read = session.Read(DistrictCardSettingsStatement(), [&settings](const ResultRow& row) {
        if (settings)
            return;
        settings = DistrictCardSettings{row.Text(0), row.Text(1), row.Text(2), row.Text(3),
                                        row.Text(4), row.Text(5), row.Text(6), row.Text(7)};
    });
    if (read != ISqlSession::ReadResult::kRead)
        return std::nullopt;
    return settings;
}

std::string CardServiceEndpoint(const DistrictCardSettings& settings) {
    std::string scheme = "http://";
    std::string rest = settings.serviceUrl;
    if (const auto separator = rest.find("://"); separator != std::string::npos) {
        scheme = rest.substr(0, separator + 3);
        rest.erase(0, separator + 3);
    }
    if (settings.loginName.empty() && settings.password.empty())
        return scheme + rest;
    return scheme + settings.loginName + ":" + settings.password + "@" + rest;
}
