/*
 * Answers questions from a script, and records each question with its kind before answering it.
 */
#include "tests/views/support/ScriptedPrompter.h"

// Answers are used in order, one for each question; after that, AskYesNoCancel gets kCancel and
// AskYesNo gets kNo.
IPrompter::Answer ScriptedPrompter::Next(Answer byDefault) {
    if (m_answers.empty())
        return byDefault;
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

IPrompter::Answer ScriptedPrompter::AskYesNoCancel(const std::string& text) {
    m_questions.push_back("yes/no/cancel: " + text);
    return Next(Answer::kCancel);
}

IPrompter::Answer ScriptedPrompter::AskYesNo(const std::string& text) {
    m_questions.push_back("yes/no: " + text);
    return Next(Answer::kNo);
}

// Inform uses no scripted answer.
void ScriptedPrompter::Inform(const std::string& text, bool /*information*/) {
    m_questions.push_back("ok: " + text);
}
