#pragma once

#include "net/CSoapElement.h"
#include "net/CTcpClient.h"
#include "net/CUrl.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Calls one method of a SOAP 1.1 web service: posts an envelope with name/value parameters over
// HTTP (or HTTPS, with the server's certificate verified) and keeps the answer's body, in which the
// caller then looks for elements by name. The endpoint URL may carry a login in its user part; it
// goes as HTTP basic authorization. Every failure is a false result; nothing is shown or logged.
class CSoapClient : public CTcpClient {
public:
    static constexpr int kWaitMs = 3000;

    // Stores the endpoint and the action namespace and clears the parameters.
    void SetEndpoint(const std::string& url, const std::string& actionNamespace);
    void ClearParameters() { m_parameters.clear(); }
    // Appends a parameter; the value is sent as text (escaped).
    void AddParameter(const std::string& name, const std::string& value);

    // Connects (3000 ms), posts the method with the parameters in order and reads the whole answer,
    // waiting at most 3000 ms for each of its pieces. True when an HTTP answer arrived complete,
    // whatever its status: a SOAP fault comes as an answer too.
    bool Call(const std::string& method);

    // The first element named `name` (as written or without its prefix; any element when empty) at
    // or after `start` in the answer's body, or in the parent element's content when one is given.
    // False when there is none or no answer.
    bool FindElement(const CSoapElement* parent, std::size_t start, std::string_view name,
                     CSoapElement& element) const;

    // The body of the last successful call's answer (transfer coding removed).
    const std::optional<std::string>& AnswerBody() const { return m_answerBody; }

private:
    bool CanCall(const std::string& method) const;
    std::string BuildEnvelope(const std::string& method) const;
    std::string BuildRequest(const std::string& method) const;
    bool ReceiveAnswer();

    CUrl m_endpoint;
    std::string m_endpointText;
    std::string m_actionNamespace;
    std::vector<CSoapElement> m_parameters;
    std::optional<std::string> m_answerBody;
};
