#pragma once

#include "guest/cards/ICardDesk.h"

#include <string>
#include <vector>

// The card desk of a test: records what the operator was told, informed of (with the caption after
// " | ") and asked, and answers every question with `answer`.
class ScriptedCardDesk final : public ICardDesk {
public:
    void Tell(const std::string& text) override { told.push_back(text); }
    void Inform(const std::string& text, const std::string& caption) override {
        informed.push_back(text + " | " + caption);
    }
    bool Ask(const std::string& question) override {
        asked.push_back(question);
        return answer;
    }

    std::vector<std::string> told;
    std::vector<std::string> informed;
    std::vector<std::string> asked;
    bool answer = true;
};
