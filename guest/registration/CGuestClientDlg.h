#pragma once

#include "guest/cards/HostChoice.h"
#include "guest/plates/PlateRegistration.h"
#include "ui/buttons/CDockedPanel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

class CGroupLevelCombos;
class QComboBox;
class QLineEdit;

// The docked panel that registers visitors: door group (picked through the three levels of its path),
// validity, name, licence plate, parking ticket, note and the host. The visitor is registered at an
// issuer door, which the server then gives the next card presented there, or without a card by the
// licence plate. The start-up creates it hidden, translates and docks it; the menu shows it.
class CGuestClientDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 171;
    static constexpr int kIdGroupLevel1 = 1066;
    static constexpr int kIdGroupText = 1067;
    static constexpr int kIdGroupLevel2 = 1068;
    static constexpr int kIdGroupLevel3 = 1069;
    static constexpr int kIdValidFrom = 1019;
    static constexpr int kIdValidTo = 1030;
    static constexpr int kIdName = 1006;
    static constexpr int kIdNote = 1029;
    static constexpr int kIdRegisterAtIssuer = 1071;
    static constexpr int kIdResetIssuer = 1078;
    static constexpr int kIdIssuer = 1081;
    static constexpr int kIdHostFirm = 1090;
    static constexpr int kIdHostPerson = 1091;
    static constexpr int kIdLicensePlate = 1031;
    static constexpr int kIdParkingTicket = 1032;
    static constexpr int kIdRegisterByPlate = 1072;

    static constexpr COLORREF kWarningColour = RGB(255, 192, 192);

    explicit CGuestClientDlg(QWidget* owner = nullptr);
    ~CGuestClientDlg() override;

    // Rereads the selectable groups and the issuer doors (slot 3); true when the group ids changed,
    // and the level combos are rebuilt then.
    bool ReloadDoorGroups();
    // The firms and persons that receive visitors (slot 3).
    void LoadHostFirmsAndPersons();

    void OnSelChangeHostFirm();
    // Button 1071: the issuer door is programmed with the visitor.
    void OnClickedRegisterAtIssuer();
    // Button 1078: the issuer door forgets the visitor (its plate and host stay).
    void OnClickedResetIssuer();
    void OnChangeParkingTicket();
    void OnChangeLicensePlate();
    void OnClickedRegisterByPlate();

    bool IsParkingTicketOk() const { return m_parkingTicketOk; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void OnGroupChosen(int chosen);
    void UpdateRegisterButton();
    void PaintParkingTicket();
    std::uint32_t ChosenGroupId() const;
    std::uint32_t ChosenIssuerDoor() const;
    // The person entries of the firm (0: every firm's); false when the server could not be asked.
    bool ReadHostPersons(std::uint32_t firmId);
    // The visitor as the panel shows it: the note extended with the parking ticket and the plate as
    // typed, the plate normalised (and shown so); the parking ticket's text is handed back.
    PlateGuest ReadVisitor(std::string& parkingTicket);
    // Whether the visitor has a group, and the host of the two combos into the visitor; false when
    // the operator was told why not.
    bool GroupAndHostChosenOrTell(PlateGuest& visitor);
    // The entry each host combo stands on; -1 while its text matches none.
    static int EntryOf(const QComboBox* combo);

    std::unique_ptr<CGroupLevelCombos> m_levels;
    std::vector<std::uint32_t> m_hostFirmIds;
    std::vector<HostPerson> m_hostPersons;
    bool m_parkingTicketOk = true;
    bool m_plateEntered = false;
    bool m_listsLoaded = false;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CGuestClientDlg> g_guestClientDlg;
