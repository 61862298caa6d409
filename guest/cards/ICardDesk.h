#pragma once

#include <string>

// What the guest card flows ask of the operator: a box with OK, an information box with its caption,
// and a Yes/No question (Yes the default). Tests answer it from a script.
class ICardDesk {
public:
    virtual ~ICardDesk() = default;
    virtual void Tell(const std::string& text) = 0;
    virtual void Inform(const std::string& text, const std::string& caption) = 0;
    virtual bool Ask(const std::string& question) = 0;
};
