#pragma once

#include "editors/frame/CRecordPanel.h"

#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

class CMyListCtrl;
class QComboBox;
class QTextEdit;

// The docked panel of a door group's guest settings: discount steps, the default ticket program, the
// text printed on the group's tickets and the NTAK extra attributes. Closing it stores them all in one
// transaction; a failed save keeps it open with its edits. After a load that failed nothing is saved,
// so that a partial panel never replaces the stored settings.
class CDoorGroupGuestEditDlg : public CRecordPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 167;
    static constexpr int kIdDiscounts = 1001;
    static constexpr int kIdAttributes = 1002;
    static constexpr int kIdProgram = 1090;
    static constexpr int kIdTicketText = 1087;

    explicit CDoorGroupGuestEditDlg(QWidget* owner = nullptr);
    ~CDoorGroupGuestEditDlg() override;

    bool LoadGroup();
    bool SaveGroup();

    CMyListCtrl* Discounts() const { return m_discounts; }
    CMyListCtrl* Attributes() const { return m_attributes; }
    QComboBox* Program() const { return m_program; }
    QTextEdit* TicketText() const { return m_ticketText; }

protected:
    bool LoadRecord() override { return LoadGroup(); }
    bool SettlePendingEdits() override;

private:
    void PrepareLists();
    void OnDiscountEdited();
    void OnAttributeEdited();
    std::string AttributeChoice(int row, int column, std::vector<std::string>& items, int choice);

    CMyListCtrl* m_discounts;
    CMyListCtrl* m_attributes;
    QComboBox* m_program;
    QTextEdit* m_ticketText;
    std::uint32_t m_groupId = 0;
    bool m_loadComplete = false;
    // The choices of the last attribute menu, for the pick that follows it.
    std::vector<std::string> m_attributeChoices;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CDoorGroupGuestEditDlg> g_doorGroupGuestEditDlg;
