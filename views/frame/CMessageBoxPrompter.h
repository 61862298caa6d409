#pragma once

#include "views/frame/IPrompter.h"

#include <QPointer>
#include <QWidget>

// The prompter of the running program: application-modal message boxes owned by a window, through
// the program's message-box seam.
class CMessageBoxPrompter final : public IPrompter {
public:
    explicit CMessageBoxPrompter(QWidget* owner) : m_owner(owner) {}

    Answer AskYesNoCancel(const std::string& text) override;
    Answer AskYesNo(const std::string& text) override;
    void Inform(const std::string& text, bool information) override;

private:
    QPointer<QWidget> m_owner;
};
