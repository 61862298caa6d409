#pragma once

#include "platform/qt/DialogBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;

// Asks what to print on a sheet of bonus stickers: for which server, whose stickers, how many, how
// many free time units each and until when. The creator sets the sheet's capacity and the server
// names; OK means the operator confirmed, and the results hold the input. Its menu opens the sheet's
// settings.
class CBonusPrintDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 166;
    static constexpr int kIdServer = 1110;
    static constexpr int kIdName = 1006;
    static constexpr int kIdQuantity = 1055;
    static constexpr int kIdUnits = 1087;
    static constexpr int kIdExpiry = 1030;
    static constexpr int kIdPrint = 1094;
    static constexpr int kCommandSettings = 32829;

    explicit CBonusPrintDlg(QWidget* parent = nullptr);

    // Fills the fields and the server list: the opener calls it before running the dialog.
    void OnInitDialog();

    int columns = 0;
    int rows = 0;
    std::vector<std::string> serverNames;

    std::string name;
    std::uint32_t quantity = 0;
    std::uint32_t units = 0;
    std::string expiryText;
    std::string serverName;
    std::string serverDisplayText;

protected:
    void OnCommand(int id) override;
    // Enter prints, as the default button does.
    void OnOK() override;

private:
    void BuildControls();
    void OnServerChanged(int index);
    void OnClickedPrint();
    void OnSettings();

    QComboBox* m_server = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_units = nullptr;
    QDateTimeEdit* m_expiry = nullptr;
};
