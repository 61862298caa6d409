#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <cstdint>
#include <string>

#include <QPointer>

// The docked user information panel: the event's picture, the user's data and the controllers' life signals.
// The start-up creates it hidden, translates and docks it; its contents come with the screen itself.
class CUserInfoDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 161;

    // The parking part, hidden for operators without the parking right.
    static constexpr int kIdParkingPart = 1057;
    // The close button at the top edge.
    static constexpr int kIdClose = CDockedPanel::kIdClose;

    explicit CUserInfoDlg(QWidget* owner = nullptr);
    ~CUserInfoDlg() override;

    // Shows one event row: its picture, and the user, firm and department when the user text names a
    // user; four empty texts and id 0 clear the panel. Filled by the panel's screen, which comes with
    // its own issue.
    void ShowEventInfo(const std::string& /*note*/, const std::string& /*user*/, const std::string& /*firm*/,
                       const std::string& /*department*/, std::uint32_t /*eventId*/) {}
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CUserInfoDlg> g_userInfoDlg;
