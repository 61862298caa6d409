#pragma once

#include "guest/issuing/IIssuingDesk.h"

#include <functional>
#include <string>
#include <vector>

// The issuing desk of a test: records what the operator was told and asked, answers from the test,
// and prints through the function given (none: every ticket "prints").
class ScriptedIssuingDesk final : public IIssuingDesk {
public:
    void Tell(const std::string& text, bool warning) override {
        told.push_back(text + (warning ? " [!]" : ""));
    }
    bool AskShowActivatedTicket(const std::string& question) override {
        asked.push_back(question);
        return showActivated;
    }
    bool ShowTicketForCard(std::uint32_t code) override {
        shownCodes.push_back(code);
        return showTicket;
    }
    bool PrintTicket(const IssuedTicketPrint& ticket) override {
        printed.push_back(ticket);
        return print ? print(ticket) : true;
    }

    std::vector<std::string> told;
    std::vector<std::string> asked;
    std::vector<std::uint32_t> shownCodes;
    std::vector<IssuedTicketPrint> printed;
    bool showActivated = true;
    // False: the guest payment panel shows no ticket for the code (none open, or the code leads to none).
    bool showTicket = true;
    std::function<bool(const IssuedTicketPrint&)> print;
};
