/*
 * Reads the card service's SOAP answers: the holders found by a card query and the verdict on a
 * card use.
 */
#include "guest/districtcard/DistrictCardAnswers.h"

#include "net/XmlText.h"

DistrictCardQueryAnswer ParseCardQueryAnswer(std::string_view body) {
    DistrictCardQueryAnswer answer;
    CSoapElement fault;
    // A fault anywhere in the body refuses the whole answer, even when cards are also present.
    if (FindXmlElement(body, 0, "faultcode", fault)) {
        answer.refused = true;
        return answer;
    }
    CSoapElement card;
    for (std::size_t start = 0; FindXmlElement(body, start, "BervarService_Card", card);
         start = card.position + card.length) {
        CSoapElement status, name, id, session;
        // Each card's fields are searched only inside that card's own markup, so one card's name
        // cannot fill in another's.
        if (FindXmlElement(card.markup, 0, "status", status) && status.text == "true" &&
            FindXmlElement(card.markup, 0, "name", name) && FindXmlElement(card.markup, 0, "id", id) &&
            FindXmlElement(card.markup, 0, "session", session))
            answer.holders.push_back({name.text, id.text, session.text});
        // A zero-length match would leave the next start unchanged and repeat forever, so the loop
        // stops there.
        if (card.length == 0)
            break;
    }
    return answer;
}

bool IsCardUseAccepted(std::string_view body) {
    CSoapElement result;
    return FindXmlElement(body, 0, "cardUseResult", result) && result.text == "true";
}
