#pragma once

#include <optional>
#include <string>

class ISqlSession;

// The card service's settings of the site (`config` rows), read afresh for each query. The service's
// address and its SOAP namespace belong to the installation, so they are rows beside the others.
struct DistrictCardSettings {
    std::string loginName;
    std::string password;
    std::string facility;
    std::string consumer;
    // Text, written unchanged into guest rows and notes.
    std::string percent;
    std::string perDay;
    // "http://host[:port]/api/" or "https://…", without a user part.
    std::string serviceUrl;
    std::string serviceNamespace;
};

// The one statement that reads every value.
std::string DistrictCardSettingsStatement();

// The settings from the statement's row; none when the read failed or gave no row.
std::optional<DistrictCardSettings> ReadDistrictCardSettings(ISqlSession& session);

// The configured address with the login as its user part (sent as HTTP basic authorization); a
// scheme-less address is an HTTP one. The result carries the password: it is never logged or shown.
std::string CardServiceEndpoint(const DistrictCardSettings& settings);
