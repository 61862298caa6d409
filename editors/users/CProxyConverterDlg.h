#pragma once

#include "editors/users/CardCodeConversion.h"
#include "platform/qt/DialogBase.h"

#include <cstdint>

class QLineEdit;

// The card-code converter: one card code in four edits (40-bit decimal and hexadecimal, facility code
// and card number) kept in step as the operator types into any of them. Confirming writes the code
// of the facility and card parts into the caller's code; "×" and the window's close leave it.
class CProxyConverterDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 160;
    static constexpr int kIdDecimal = 1044;
    static constexpr int kIdHexadecimal = 1045;
    static constexpr int kIdFacility = 1046;
    static constexpr int kIdCard = 1047;
    static constexpr int kIdClose = 1003;

    explicit CProxyConverterDlg(QWidget* parent = nullptr);
    ~CProxyConverterDlg() override;

    // The caller's code: read when the dialog is built up, written on confirmation.
    void SetCardCode(std::uint32_t* code);

protected:
    void OnOK() override;
    void OnCancel() override {}
    void OnClose() override;
    void OnCommand(int id) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLineEdit* AddEdit(int id, const char* label, int top, int limit, const QString& accessibleName);
    // One edit changed: the others follow it, their own change notifications doing nothing meanwhile.
    void Follow(int changedId);
    void Show(const CardCodeTexts& texts);

    std::uint32_t* m_code = nullptr;
    bool m_busy = false;
    QPoint m_dragFrom;
};
