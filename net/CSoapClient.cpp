#include "net/CSoapClient.h"

#include "net/CHttpAnswer.h"
#include "net/RemainingMs.h"
#include "net/XmlText.h"

#include <algorithm>
#include <chrono>

namespace {

using SteadyClock = std::chrono::steady_clock;

// An answer larger than this is not a card service's answer.
constexpr std::size_t kMaxAnswerBytes = 2 * 1024 * 1024;
// Each receive waits kWaitMs; a service that trickles its answer cannot hold the caller longer than
// this in all.
constexpr int kWholeAnswerMs = 30000;

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

} // namespace

void CSoapClient::SetEndpoint(const std::string& url, const std::string& actionNamespace) {
    m_endpointText = url;
    m_actionNamespace = actionNamespace;
    m_endpoint.Parse(url);
    ClearParameters();
}

void CSoapClient::AddParameter(const std::string& name, const std::string& value) {
    CSoapElement parameter;
    parameter.name = name;
    parameter.text = value;
    m_parameters.push_back(std::move(parameter));
}

// Only HTTP and HTTPS endpoints, and nothing that could end a header line early: the URL, the
// namespace and the method all reach the request's header.
bool CSoapClient::CanCall(const std::string& method) const {
    const std::string& scheme = m_endpoint.GetScheme();
    return (scheme.empty() || scheme == "http" || scheme == "https") && !m_endpoint.GetHost().empty() &&
           m_endpoint.GetPort() != 0 && !method.empty() && !HasControlCharacter(m_endpointText) &&
           !HasControlCharacter(m_actionNamespace) && !HasControlCharacter(method);
}

bool CSoapClient::Call(const std::string& method) {
    m_answerBody.reset();
    if (!CanCall(method))
        return false;
    if (!Connect(m_endpoint.GetHost(), m_endpoint.GetPort(), kWaitMs))
        return false;
    if (m_endpoint.GetScheme() == "https" && !StartTls(kWaitMs))
        return false;
    const std::string request = BuildRequest(method);
    if (SendText(request, kWaitMs) != request.size()) {
        Close();
        return false;
    }
    const bool answered = ReceiveAnswer();
    Close();
    return answered;
}

std::string CSoapClient::BuildEnvelope(const std::string& method) const {
    std::string envelope = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                           "xmlns:m=\"" +
                           EscapeXmlAttribute(m_actionNamespace) +
                           "\">\r\n"
                           "  <SOAP-ENV:Body>\r\n"
                           "    <m:" +
                           method + ">\r\n      <params>\r\n";
    for (const CSoapElement& parameter : m_parameters)
        envelope += "        <" + parameter.name + ">" + EscapeXmlText(parameter.text) + "</" +
                    parameter.name + ">\r\n";
    envelope +=
        "      </params>\r\n    </m:" + method + ">\r\n  </SOAP-ENV:Body>\r\n</SOAP-ENV:Envelope>\r\n";
    return envelope;
}

std::string CSoapClient::BuildRequest(const std::string& method) const {
    const std::string envelope = BuildEnvelope(method);
    // A URL without a scheme is an HTTP one (its port defaults to 80 as well).
    const std::string target = (m_endpoint.GetScheme().empty() ? "http" : "") + m_endpoint.GetNormalizedUrl();
    return "POST " + target + " HTTP/1.1\r\nHost: " + m_endpoint.GetHost() + "\r\n" +
           m_endpoint.GetAuthorizationHeader() + "SOAPAction: \"" + m_actionNamespace + "#" + method +
           "\"\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
           std::to_string(envelope.size()) + "\r\n\r\n" + envelope;
}

// Reads until the answer is complete by its own account (Content-Length, the last chunk, or the
// server closing), waiting at most kWaitMs for each piece.
bool CSoapClient::ReceiveAnswer() {
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kWholeAnswerMs);
    CHttpAnswer answer;
    while (answer.State() == CHttpAnswer::Progress::Incomplete) {
        const int waitMs = std::min(kWaitMs, RemainingMs(deadline));
        if (waitMs == 0 || !Receive(0, false, waitMs, 0)) {
            answer.EndOfStream();
            break;
        }
        answer.Add(ReceiveBuffer());
        if (answer.ReceivedBytes() > kMaxAnswerBytes)
            return false;
    }
    if (answer.State() != CHttpAnswer::Progress::Complete)
        return false;
    m_answerBody = answer.Body();
    return true;
}

bool CSoapClient::FindElement(const CSoapElement* parent, std::size_t start, std::string_view name,
                              CSoapElement& element) const {
    if (parent != nullptr)
        return FindXmlElement(parent->markup, start, name, element);
    return m_answerBody && FindXmlElement(*m_answerBody, start, name, element);
}
