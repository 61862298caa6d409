#pragma once

#include "guest/districtcard/DistrictCard.h"
#include "guest/issuing/IGuestPanelLink.h"
#include "guest/panel/GuestPanelModel.h"
#include "guest/payments/GuestPaymentPlan.h"
#include "guest/ticket/CGuestFeeRow.h"
#include "ui/buttons/CDockedPanel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QPointer>

class CMyListCtrl;
class CSkinnedButton;
class ISupervisorLogin;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The docked guest payment panel ("Vendég csoportos befizetés"): one guest ticket with a row per guest,
// the totals still to pay, the payments, the actions on the selected guests, the extra discount and
// where the group comes from. The one-second timer refreshes it while it shows a ticket.
class CGuestInfoDlg : public CDockedPanel, public IGuestPanelLink {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 168;
    static constexpr int kIdList = 1001;
    static constexpr int kIdPayBase = 1061;
    static constexpr int kIdPayOverBase = 1062;
    static constexpr int kIdCloseSelected = 1063;
    static constexpr int kIdRemoveSelected = 1064;
    static constexpr int kIdExtraDiscountButton = 1066;
    static constexpr int kIdExtraDiscount = 1086;
    static constexpr int kIdBaseVoucher = 1087;
    static constexpr int kIdOverBaseVoucher = 1088;
    // The two totals, shown in the big font: the base fee and the over-base fee.
    static constexpr int kIdTotalDue = 1060;
    static constexpr int kIdTotalPaid = 1059;
    // The district resident card.
    static constexpr int kIdCardCount = 1095;
    static constexpr int kIdCardHolders = 1090;
    static constexpr int kIdCardNumber = 1031;
    static constexpr int kIdCardQuery = 1073;
    static constexpr int kIdCardDiscount = 1074;
    // Where the group comes from.
    static constexpr int kIdForeign = 1116;
    static constexpr int kIdOriginLabel = 1117;
    static constexpr int kIdPostalCode = 1118;
    static constexpr int kIdCountry = 1083;

    static constexpr COLORREF kKnownPostalCodeColour = RGB(160, 255, 160);
    static constexpr COLORREF kUnknownPostalCodeColour = RGB(255, 160, 160);

    explicit CGuestInfoDlg(QWidget* owner = nullptr);
    ~CGuestInfoDlg() override;

    // The country and postal code lists (slot 3), read once at start-up.
    void LoadOriginLists();

    // The timer's tick while a ticket is shown and the panel visible: rereads the ticket on every 11th
    // tick and on the first after a change. Never while a payment or action of the panel runs.
    void OnRefreshTick();
    // The ticket is reread at the next tick.
    void RequestRefresh() { m_refreshCounter.Reset(); }
    // Rereads the shown ticket and shows it.
    void Refresh();

    // Shows the ticket of a guest's event row, or of the guest holding a card or ticket code; false
    // when there is none, and the panel stays as it was.
    bool ShowTicketForEventRow(CMyListCtrl& list, int row);
    bool ShowTicketForCard(std::uint32_t cardCode) override;

    // The payments and the actions on the selected guests.
    void PayBaseFee();
    void PayOverBaseFee();
    void CloseSelectedGuests();
    void RemoveSelectedGuests();
    void GrantExtraDiscount();
    // How a supervisor's name and password are checked (the server's login on a link of its own).
    void SetSupervisorLogin(std::function<bool(const std::string&, const std::string&)> login) {
        m_supervisorLogin = std::move(login);
    }

    // The district resident card: the query of the number in its edit, and the discount of the holder
    // chosen from the query's answer.
    void QueryDistrictCard();
    void ApplyDistrictCardDiscount();
    // The CA file that an https card service's certificate may verify against (the server link's).
    void SetCardServiceCaFile(std::string path) { m_cardServiceLink.trustedCaFile = std::move(path); }

    // Asked by the "×": an unpaid base fee needs a confirmation; true clears the ticket.
    bool ConfirmClose();

    // The newest row of the shown ticket, 0 without one.
    std::uint32_t LastGuestId() const override { return m_lastGuestId; }
    // Items issued at the ticket desk extend the ticket from its newest row.
    void SetLastGuestId(std::uint32_t guestId) override { m_lastGuestId = guestId; }
    bool IsBusy() const { return m_busy; }
    bool IsPostalCodeKnown() const { return m_postalCodeKnown; }
    CMyListCtrl* List() const { return m_list; }

protected:
    bool SettlePendingEdits() override;
    // The window manager's close hides the panel and keeps the ticket.
    void OnClose() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    CSkinnedButton* AddButton(int id, const QString& caption, const QRect& place);
    QLineEdit* AddNumberEdit(int id, const QString& name, const QRect& place);
    void PrepareList();
    void ClearDistrictCard();
    void OnClickedForeign();
    void OnChangePostalCode();
    void ShowView(const GuestPanelView& view);
    void ShowOrigin(const std::string& location, bool foreign);
    bool ShowTicket(std::uint32_t rootId);
    void ShowKeepingFocus();
    GuestGroupOrigin Origin() const;
    std::int32_t VoucherValue(int id) const;
    std::vector<CGuestFeeRow> SelectedGuests() const;
    // Runs one payment or action with the panel's refresh held off and the button pressed disabled.
    void RunBusy(QWidget* button, const std::function<void()>& work);
    // One fee's payment from its button, with the voucher typed beside it: a taken payment empties the
    // voucher edit, and a taken or pending one hides the button.
    using PlanOfFee = GuestPaymentPlan (*)(const GuestGroupOrigin& origin, std::int32_t voucher);
    void PayFee(int payButton, int voucherEdit, PlanOfFee planOf);

    CMyListCtrl* m_list = nullptr;
    QCheckBox* m_foreign = nullptr;
    QLabel* m_originLabel = nullptr;
    QLineEdit* m_postalCode = nullptr;
    QComboBox* m_country = nullptr;
    std::vector<std::string> m_countryCodes;
    std::vector<std::int32_t> m_postalCodes;
    std::int32_t m_postalCodeValue = 0;
    bool m_postalCodeKnown = false;
    GuestRefreshCounter m_refreshCounter;
    std::uint32_t m_lastGuestId = 0;
    bool m_busy = false;
    std::function<bool(const std::string&, const std::string&)> m_supervisorLogin;
    DistrictCardQuery m_cardQuery;
    CardServiceLink m_cardServiceLink;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CGuestInfoDlg> g_guestInfoDlg;
