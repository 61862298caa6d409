#pragma once

#include "platform/qt/IMessageBox.h"
#include "tests/views/support/FakeSqlSession.h"

#include <utility>
#include <vector>

// A message box for the reports' tests that checks the program's rule at the moment each box is shown:
// no query slot is held while a box waits for the operator. Records every box with whether one of the
// watched sessions was open then, and answers as Enter would. Installed for the process while it lives.
class SlotWatchingMessageBox final : public plat::IMessageBox {
public:
    struct Shown {
        plat::MessageRequest request;
        bool slotHeld = false;
    };

    explicit SlotWatchingMessageBox(std::vector<const FakeSqlSession*> sessions)
        : m_sessions(std::move(sessions)), m_previous(plat::SetMessageBox(this)) {}
    ~SlotWatchingMessageBox() override { plat::SetMessageBox(m_previous); }
    SlotWatchingMessageBox(const SlotWatchingMessageBox&) = delete;
    SlotWatchingMessageBox& operator=(const SlotWatchingMessageBox&) = delete;

    const std::vector<Shown>& Boxes() const { return m_shown; }

    plat::MessageAnswer Show(QWidget* /*parent*/, const plat::MessageRequest& request) override {
        bool held = false;
        for (const FakeSqlSession* session : m_sessions)
            held = held || session->IsOpen();
        m_shown.push_back({request, held});
        return plat::DefaultAnswer(request);
    }

private:
    std::vector<const FakeSqlSession*> m_sessions;
    plat::IMessageBox* m_previous;
    std::vector<Shown> m_shown;
};
