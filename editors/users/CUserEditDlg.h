#pragma once

#include "editors/users/CStoredPicture.h"
#include "ui/buttons/CDockedPanel.h"
#include "views/frame/IViewNeighbours.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QPersistentModelIndex>
#include <QPointer>

class CMyListCtrl;
class CServerConnection;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;

// The docked user editor: one row of the users view as a form. Every change of a control goes into
// that row's cell, marks the row changed and the column in the user's change mask; the users view's
// save writes it later. The panel is bound to the user, not to a row's place: after a sort, a refill
// or a deletion it finds the user's row again (or none), so a change never reaches another user.
// Besides, the user's photo in the file store (right click on it), a random unused PIN, the card-code
// converter, a door group chosen level by level in the selector, and for pass sellers the proposed
// validity of a pass and its payment.
class CUserEditDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 147;

    static constexpr int kIdPhoto = 1004;
    static constexpr int kIdUserId = 1005;
    static constexpr int kIdName = 1006;
    static constexpr int kIdWorkerId = 1007;
    static constexpr int kIdSex = 1008;
    static constexpr int kIdFirmChoice = 1009;
    static constexpr int kIdDepartment = 1010;
    static constexpr int kIdCostCenter = 1011;
    static constexpr int kIdWorkGroup = 1012;
    static constexpr int kIdDoorGroup = 1013;
    static constexpr int kIdCardCode = 1014;
    static constexpr int kIdPinCode = 1015;
    static constexpr int kIdAccessMode = 1016;
    static constexpr int kIdBirthDate = 1017;
    static constexpr int kIdMothersName = 1018;
    static constexpr int kIdValidFrom = 1019;
    static constexpr int kIdPersonalCardId = 1020;
    static constexpr int kIdVatNumber = 1021;
    static constexpr int kIdBankAccount = 1022;
    static constexpr int kIdSocialSecurity = 1023;
    static constexpr int kIdLicencePlates = 1024;
    static constexpr int kIdParkingSpot = 1025;
    static constexpr int kIdAddress = 1026;
    static constexpr int kIdTelephone = 1027;
    static constexpr int kIdEmail = 1028;
    static constexpr int kIdNote = 1029;
    static constexpr int kIdValidTo = 1030;
    static constexpr int kIdBluetoothMac = 1031;
    static constexpr int kIdBluetoothRange = 1032;
    static constexpr int kIdCardCodeButton = 1043;
    static constexpr int kIdRandomPinButton = 1044;
    static constexpr int kIdDoorGroupButton = 1045;
    static constexpr int kIdPassPayButton = 1046;

    // The menu commands of the photo.
    static constexpr unsigned kCommandUpload = 1;
    static constexpr unsigned kCommandDelete = 2;

    // Books a payment for a user; true only when it was booked.
    using PaymentBooking = std::function<bool(std::uint32_t userId, std::int32_t amount)>;
    // Where random PIN candidates come from; nothing when the source fails.
    using PinSource = std::function<std::optional<std::uint32_t>()>;

    explicit CUserEditDlg(QWidget* owner = nullptr);
    ~CUserEditDlg() override;

    bool HasScreen() const { return true; }

    // Shows the users view's row and binds the panel to its user; a negative row does nothing.
    void LoadListRow(int row);
    // The choice boxes take the lists the users view offers in its choice columns.
    void RefillChoices(const IViewNeighbours::UserEditorChoices& choices);

    // The list whose rows the panel shows (the main window's list unless set) and the server link of
    // its actions (the program's link unless set).
    void SetList(CMyListCtrl* list);
    void SetConnection(CServerConnection& connection) { m_connection = &connection; }
    void SetPaymentBooking(PaymentBooking booking) { m_booking = std::move(booking); }
    // The system's secure random source unless set (tests give the candidates).
    void SetPinSource(PinSource source) { m_pinSource = std::move(source); }

    // The user the panel is bound to (0 for a row not saved yet) and the row it now has in the list
    // (-1 when the row is gone).
    std::uint32_t CurrentUserId() const { return m_userId; }
    int CurrentRow() const;
    bool HasPhoto() const { return m_photo.IsHeld(); }

    // The actions of the buttons and the photo's menu.
    void OnClickedCardCode();
    void OnClickedRandomPin();
    void OnClickedDoorGroup();
    void OnClickedPassPay();
    void OnPhotoMenu(const QPoint& globalPosition);
    // Sets the validity end picker to the proposed end of a new pass, writing no cell.
    void UpdateGuestValidity();
    // Reloads the photo of the bound user.
    void LoadPhoto();

protected:
    void OnCommand(int id) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectField(int id, int position, bool upper, QWidget* control);
    CMyListCtrl* List() const;
    // The control's text written back into its column of the bound row.
    void OnFieldChanged(int position, QWidget* control, bool quiet);
    void OnAccessModeChosen();
    void OnValidFromChanged();
    void OnValidToChanged();
    static std::string ControlText(QWidget* control);
    void BringIntoLine(int id, int row);
    bool IsPassEditor() const;
    void UpdatePassButton();
    QRect PhotoFrame() const;

    QPointer<CMyListCtrl> m_list;
    QPersistentModelIndex m_boundRow;
    std::uint32_t m_userId = 0xFFFFFFFFu;
    std::string m_userIdText;
    bool m_bound = false;
    std::uint32_t m_shownPhotoId = 0xFFFFFFFFu;
    CStoredPicture m_photo;
    CServerConnection* m_connection;
    PaymentBooking m_booking;
    PinSource m_pinSource;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CUserEditDlg> g_userEditDlg;
