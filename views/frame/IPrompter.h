#pragma once

#include <string>

// The questions the views put to the operator, each in its fixed form of message box. The real one
// shows message boxes owned by the main window; a test's answers from a script.
class IPrompter {
public:
    enum class Answer { kYes, kNo, kCancel };

    virtual ~IPrompter() = default;
    // Yes, No and Cancel with the question icon, Cancel the default: the save question.
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    // Yes and No without an icon, No the default: a refusal ("... cannot be deleted; go on without it?").
    virtual Answer AskYesNo(const std::string& text) = 0;
    // An OK box with the given icon.
    virtual void Inform(const std::string& text, bool information) = 0;
};
