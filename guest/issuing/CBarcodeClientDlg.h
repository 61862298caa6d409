#pragma once

#include "guest/issuing/CGuestDoorGroup.h"
#include "ui/buttons/CDockedPanel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

class CDateTimePicker;
class CGroupLevelCombos;
class CSkinnedButton;
class IIssuingDesk;
class QComboBox;
class QGroupBox;
class QLineEdit;

// The ticket desk's docked panel that issues guest tickets: the group picked through three levels of
// its path, its price and validity, the program, the guest's name and note, and the issue button,
// which activates pre-printed barcodes, prints new tickets or adds items by quantity. The guest card
// controls belong to the card issuing. The start-up creates it hidden; only its "×" hides it.
class CBarcodeClientDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 169;
    static constexpr int kIdGuestName = 1006;
    static constexpr int kIdCardNumber = 1014;
    static constexpr int kIdValidFrom = 1019;
    static constexpr int kIdGuestNote = 1029;
    static constexpr int kIdValidTo = 1030;
    static constexpr int kIdPrice = 1060;
    static constexpr int kIdGroupLevel1 = 1066;
    static constexpr int kIdGroupText = 1067;
    static constexpr int kIdGroupLevel2 = 1068;
    static constexpr int kIdGroupLevel3 = 1069;
    static constexpr int kIdFirstNumber = 1070;
    static constexpr int kIdIssueBarcodes = 1071;
    static constexpr int kIdSecondNumber = 1072;
    static constexpr int kIdProgram = 1073;
    static constexpr int kIdIssueCard = 1074;
    static constexpr int kIdIssueType = 1075;
    static constexpr int kIdTakeBackCard = 1076;
    static constexpr int kIdResetIssuer = 1078;
    static constexpr int kIdIssuer = 1081;
    static constexpr int kIdBarcodeBox = 1089;
    static constexpr int kIdTypeBox = 1090;

    explicit CBarcodeClientDlg(QWidget* owner = nullptr);
    ~CBarcodeClientDlg() override;

    // Reads the selectable groups, title rows, programs and issuer doors again; true when the groups
    // differ from those shown. Force (or a change) rebuilds the level combos from their first entries.
    bool ReloadLists(bool force);
    // Button 1071.
    void OnClickedIssueBarcodes();
    // Buttons 1074, 1076 and 1078: a guest card issued (at the issuer door or typed), taken back, and
    // the issuer door reset.
    void OnClickedIssueCard();
    void OnClickedTakeBackCard();
    void OnClickedResetIssuer();

    // The chosen group (nullptr: none).
    const CGuestDoorGroup* SelectedGroup() const;
    // The issuer door chosen in combo 1081 (0: the manual entry).
    std::uint32_t SelectedIssuerDoor() const;
    // The desk the issue button asks and prints through (the program's own unless replaced, in tests).
    void SetIssuingDesk(IIssuingDesk* desk) { m_desk = desk; }

private:
    void BuildControls();
    QComboBox* AddCombo(int id, const char* name, const QRect& place);
    QLineEdit* AddEdit(int id, const char* name, const QRect& place, bool numbers);
    CSkinnedButton* AddButton(int id, const char* caption, const char* name, const QRect& place);
    QGroupBox* AddBox(int id, const char* title, const QRect& place);
    void OnGroupChosen(int chosen);
    void ShowChosenGroup(const CGuestDoorGroup& group);
    // Refills the program combo from the choices just read: from its first entry, or keeping the
    // chosen program by its id.
    void RefillPrograms(bool fromFirst);
    void ApplyEnableRules();
    // A ticket whose base fee was paid takes no new item: true when the operator was told so.
    bool RefuseWhenBasePaid();

    std::unique_ptr<CGroupLevelCombos> m_levels;
    std::vector<std::string> m_programChoices;
    std::array<std::string, 3> m_titleRows;
    bool m_ticketPrintingMode = false;
    IIssuingDesk* m_desk = nullptr;

    QLineEdit* m_groupText = nullptr;
    std::array<QComboBox*, 3> m_levelCombos{};
    QLineEdit* m_price = nullptr;
    CDateTimePicker* m_validFrom = nullptr;
    CDateTimePicker* m_validTo = nullptr;
    QComboBox* m_program = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_note = nullptr;
    QComboBox* m_type = nullptr;
    QGroupBox* m_barcodeBox = nullptr;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_second = nullptr;
    CSkinnedButton* m_issue = nullptr;
    QComboBox* m_issuer = nullptr;
    QLineEdit* m_card = nullptr;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CBarcodeClientDlg> g_barcodeClientDlg;
