#pragma once

#include "views/frame/IPrompter.h"

#include <deque>
#include <string>
#include <vector>

// Answers the save's questions from a script; with the script used up it answers as Enter would
// (Cancel to the save question, No to a refusal). Records every question, prefixed by its kind:
// "yes/no/cancel: ", "yes/no: ", "ok: ".
class ScriptedPrompter final : public IPrompter {
public:
    explicit ScriptedPrompter(std::vector<Answer> answers = {}) : m_answers(answers.begin(), answers.end()) {}

    const std::vector<std::string>& Questions() const { return m_questions; }

    Answer AskYesNoCancel(const std::string& text) override;
    Answer AskYesNo(const std::string& text) override;
    void Inform(const std::string& text, bool information) override;

private:
    Answer Next(Answer byDefault);

    std::deque<Answer> m_answers;
    std::vector<std::string> m_questions;
};
