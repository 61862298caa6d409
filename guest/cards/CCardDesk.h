#pragma once

#include "guest/cards/ICardDesk.h"

class QWidget;

// The program's desk: modal message boxes over the panel.
class CCardDesk final : public ICardDesk {
public:
    explicit CCardDesk(QWidget* parent) : m_parent(parent) {}

    void Tell(const std::string& text) override;
    void Inform(const std::string& text, const std::string& caption) override;
    bool Ask(const std::string& question) override;

private:
    QWidget* m_parent;
};
