#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;

// The docked panel that registers visitors: door group, validity, name, licence plate, parking ticket,
// note and the host; a visitor without a card is registered by the licence plate. The start-up creates
// it hidden, translates and docks it; the menu shows it.
class CGuestClientDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 171;
    static constexpr int kIdGroup = 1066;
    static constexpr int kIdGroupText = 1067;
    static constexpr int kIdValidFrom = 1019;
    static constexpr int kIdValidTo = 1030;
    static constexpr int kIdName = 1006;
    static constexpr int kIdNote = 1029;
    static constexpr int kIdHostFirm = 1090;
    static constexpr int kIdHostPerson = 1091;
    static constexpr int kIdLicensePlate = 1031;
    static constexpr int kIdParkingTicket = 1032;
    static constexpr int kIdRegisterByPlate = 1072;

    static constexpr COLORREF kWarningColour = RGB(255, 192, 192);

    explicit CGuestClientDlg(QWidget* owner = nullptr);
    ~CGuestClientDlg() override;

    // Rereads the selectable groups (slot 3); true when their ids changed, and the choice is rebuilt then.
    bool ReloadDoorGroups();
    // The firms and persons that receive visitors (slot 3).
    void LoadHostFirmsAndPersons();

    void OnChangeParkingTicket();
    void OnChangeLicensePlate();
    void OnClickedRegisterByPlate();

    bool IsParkingTicketOk() const { return m_parkingTicketOk; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Group {
        std::uint32_t id = 0;
        std::string name;
        std::uint32_t validDays = 0;
    };
    struct Person {
        std::uint32_t id = 0;
        std::uint32_t firmId = 0;
    };

    void BuildControls();
    void OnSelChangeGroup();
    void UpdateRegisterButton();
    void PaintParkingTicket();
    std::uint32_t ChosenGroupId() const;

    std::vector<Group> m_groups;
    std::vector<std::uint32_t> m_hostFirmIds;
    std::vector<Person> m_hostPersons;
    bool m_parkingTicketOk = true;
    bool m_plateEntered = false;
    bool m_listsLoaded = false;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CGuestClientDlg> g_guestClientDlg;
