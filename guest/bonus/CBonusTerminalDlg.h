#pragma once

#include "guest/bonus/BonusTerminal.h"
#include "guest/bonus/CSerialBarcodeReader.h"
#include "platform/qt/DialogBase.h"

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QTableWidget;
namespace plat {
class ITimer;
}

// The bonus terminal: an attendant scans or types the number of a parking ticket and the terminal
// grants it free time units, at most so many times per ticket, issuer and day. Each answer is a row
// of the day list and of the day log. A window of its own with a taskbar button; Escape does not
// close it.
class CBonusTerminalDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 182;
    static constexpr int kIdTicketNumber = 1070;
    static constexpr int kIdDayList = 1097;
    static constexpr int kIdStatus = 1053;
    static constexpr const char* kCaption = "Korvanta Bonus Terminal";

    // The terminal works on `session` (slot 3 of the UI thread's connection in the program) in the
    // name of `issuer`, which stands before the caption.
    CBonusTerminalDlg(ISqlSession& session, std::string issuer, BonusDayLog log, QWidget* parent = nullptr);
    ~CBonusTerminalDlg() override;

    // Reads a line from the scanner, if one came, and processes it as if typed (the timer's work).
    void PollScanner();

protected:
    void OnOK() override;
    void OnCancel() override {}
    void OnClose() override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    // Placement and settings, the first time the window is shown in a run.
    void PlaceOnFirstShow();
    void LayOut();
    void AppendRow(const BonusLogRecord& row);

    ISqlSession& m_session;
    std::string m_issuer;
    BonusDayLog m_log;
    std::unique_ptr<BonusTerminal> m_terminal;
    CSerialBarcodeReader m_scanner;
    std::unique_ptr<plat::ITimer> m_scanTimer;
    bool m_placed = false;
    QLabel* m_numberLabel = nullptr;
    QLineEdit* m_number = nullptr;
    QLabel* m_status = nullptr;
    QTableWidget* m_list = nullptr;
};

// Opens the terminal for `issuer` on slot 3 of the UI thread's connection, which the caller has
// logged in, and runs it until the attendant closes it.
void RunBonusTerminal(const std::string& issuer);
