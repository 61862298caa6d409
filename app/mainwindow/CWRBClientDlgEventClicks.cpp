// The events view's double-click: the operator acts on an event after the fact. A payment goes to the
// register again or gets another pay method, an alarm is acknowledged, a guest's ticket is shown, a
// parking ticket is settled or cancelled, a receipt or slip is printed again, or the person is shown.
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/ClickedEventRow.h"
#include "app/mainwindow/EventRowNotes.h"
#include "app/mainwindow/ParkingTicketSettlement.h"
#include "app/mainwindow/ReprintedReceipts.h"
#include "app/panels/CRecordMessageDlg.h"
#include "common/CLanguageTable.h"
#include "common/DateTime.h"
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "editors/users/CUserInfoDlg.h"
#include "guest/invoice/InvoiceImportFile.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/paymodes/CPaymodeDlg.h"
#include "guest/paymodes/PayMethods.h"
#include "guest/printing/CTicketPrintTexts.h"
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/MachineSlipLayouts.h"
#include "guest/printing/PaymentReceiptLayouts.h"
#include "guest/register/CCashRegisterSale.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/IDialogRunner.h"
#include "platform/qt/IMessageBox.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/pictures/CBitmapHolder.h"
#include "views/events/EventRowIds.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/ListColumnIds.h"

#include <QGuiApplication>

namespace {

// Each double-click is routed by OnEventRowDoubleClick to one handler, chosen from the row's event
// code, its alarm flag and whether the guest panel takes the row. Handlers read the row once
// through ReadClickedEventRow and then work from its note text. Each read or write opens a short
// server session on slot kSlot, and that session is closed before any dialog waits for the
// operator. Note changes from the payment and alarm handlers are written to eventlist and then
// copied into the list cell, which is found again by event id. Reprints read the ticket titles
// from config and then print inside one BeginJob/EndJob pair.
constexpr int kSlot = 0;
constexpr const char* kCaption = "KorvantaClient";
constexpr unsigned kPaymentEvent = 67;
constexpr unsigned kParkingPaidEvent = 23;
constexpr unsigned kMachinePaymentEvent = 58;
constexpr unsigned kChangeStackerEmptied = 18;
constexpr unsigned kBillStackerEmptied = 19;
constexpr unsigned kChangeTubesFilled = 20;
constexpr unsigned kChangeTubesEmptied = 21;
constexpr std::size_t kDoorNameStart = 14;
// Page values of a reprint while Ctrl is held: the receipt is placed on a page of its own.
constexpr TicketPlacement kCtrlPlacement{80, 65, 10, true};

// Returns true only when the operator answers OK; Cancel and closing the box both count as no.
bool Ask(QWidget* parent, const std::string& text) {
    return plat::ShowMessage(parent, text, kCaption, plat::MessageButtons::OkCancel,
                             plat::MessageIcon::Question, 1) == plat::MessageAnswer::Ok;
}

void Inform(QWidget* parent, const std::string& text) {
    plat::ShowMessage(parent, text, kCaption, plat::MessageButtons::Ok, plat::MessageIcon::Information);
}

// Escapes the text and wraps it in single quotes, so it can be spliced into an SQL statement as a
// string literal.
std::string Quoted(std::string_view text) {
    return "'" + EscapeSqlString(text) + "'";
}

} // namespace

// The order of the checks decides the handler. A payment row goes to the register path even if it
// is also an alarm. The guest panel gets the row before the parking and reprint codes are tested,
// so those handlers run only when the panel is absent, its popup is turned off, or it declines the
// row. Any row left over just brings the user info panel forward.
void CWRBClientDlg::OnEventRowDoubleClick(int row) {
    const ClickedEventRow clicked = ReadClickedEventRow(*m_list, row);
    if (clicked.code == kPaymentEvent) {
        ResendPaymentRow(clicked, row);
        return;
    }
    if (clicked.alarm) {
        AcknowledgeAlarmRow(clicked, row);
        return;
    }
    if (!g_guestDontPopupPayInWindow && g_guestInfoDlg != nullptr &&
        g_guestInfoDlg->ShowTicketForEventRow(*m_list, row))
        return;
    if (clicked.code == 30 || clicked.code == 31) {
        SettleParkingTicketRow(clicked);
        return;
    }
    // Accepts codes 23 and 58 and the range 18 to 21 inclusive; for example, code 20 lands here
    // and later takes the slip branch of the reprint.
    if (clicked.code == kParkingPaidEvent || clicked.code == kMachinePaymentEvent ||
        (clicked.code >= kChangeStackerEmptied && clicked.code <= kChangeTubesEmptied)) {
        ReprintReceiptRow(clicked);
        return;
    }
    if (g_userInfoDlg != nullptr)
        g_userInfoDlg->ShowKeepingForeground();
}

// Two independent questions are asked in turn: first whether to send the amounts to the cash
// register, then whether to change the pay method. Declining the first still leads to the second.
void CWRBClientDlg::ResendPaymentRow(const ClickedEventRow& clicked, int row) {
    const std::string& note = clicked.note;
    const std::string paid = GetNoteFieldValue(note, "Fizetve", "");
    const std::string voucher = GetNoteFieldValue(note, "Utalványért fizetve", "");
    const std::string method = GetNoteFieldValue(note, "Fizetési mód", "");
    // The amounts are taken from the note fields through plat::LeadingInt32; a field missing from
    // the note yields the empty default passed above.
    const std::int32_t paidAmount = plat::LeadingInt32(paid);
    const std::int32_t voucherAmount = plat::LeadingInt32(voucher);
    if (Ask(this, "Kívánja beállítani, mint pénztárgép árucikket?")) {
        // For a voucher pay method, the paid amount goes in the third argument and the first two
        // are zero; otherwise the paid and voucher amounts fill the first two.
        if (IsVoucherPayMethod(method))
            SendSaleToCashRegister(0, 0, paidAmount, false, true, this);
        else
            SendSaleToCashRegister(paidAmount, voucherAmount, 0, false, true, this);
    }
    // The pay-method dialog is offered only when the number parsed from the method text passes
    // IsPayMethodChangeable and the operator agrees.
    if (!IsPayMethodChangeable(ParseBracketNumber(method)) ||
        !Ask(this, "Kíván fizetési módot módosítani vagy számlát nyomtatni?"))
        return;
    CPaymentChoice choice;
    choice.methodText = method;
    CPaymodeDlg dialog(this);
    dialog.okCaption = "OK";
    dialog.choice = &choice;
    if (plat::RunModal(dialog) != plat::kIdOk)
        return;
    // The session is opened only after the dialog is confirmed; if it fails to open, no note is
    // changed and no invoice file is written.
    CServerSqlSession session(g_serverConnection, kSlot);
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return;
    {
        SqlSessionCloser closer(session);
        // When NoteWithPayMethod yields nothing, no update runs and the list is left as it is.
        const std::optional<std::string> changed = NoteWithPayMethod(note, choice.methodText);
        if (changed && session.Execute("UPDATE `eventlist` SET `note`=" + Quoted(*changed) +
                                       " WHERE `id`=" + std::to_string(clicked.eventId))) {
            // The list cell is changed only after the database update succeeds, so the list never
            // shows a note the server does not hold.
            const int holding = RowHoldingEvent(*m_list, row, clicked.eventId);
            if (holding >= 0)
                m_list->SetItemTextById(holding, EVENTLIST_COL_NOTE, *changed);
        }
    }
    // Runs once the dialog was confirmed and the session opened, with the choice and the amounts
    // read from the original note.
    WriteInvoiceImportXml(choice, paidAmount, voucherAmount);
}

void CWRBClientDlg::AcknowledgeAlarmRow(const ClickedEventRow& clicked, int row) {
    const std::uint32_t eventId = clicked.eventId;
    // Starts from the list's copy of the note; the server's copy replaces it below when the query
    // returns a row.
    std::string note = clicked.note;
    {
        CServerSqlSession session(g_serverConnection, kSlot);
        if (session.Open() != ISqlSession::OpenResult::kOpen)
            return;
        SqlSessionCloser closer(session);
        // Another operator may have acknowledged it meanwhile.
        bool read = false;
        session.Read("SELECT `note` FROM `eventlist` WHERE `id`='" + std::to_string(eventId) + "'",
                     [&](const ResultRow& found) {
                         // Only the first returned row is used; if none comes back, the list's
                         // copy of the note stays in use.
                         if (!read)
                             note = found.Text(0);
                         read = true;
                     });
        const int holding = RowHoldingEvent(*m_list, row, eventId);
        if (read && holding >= 0)
            m_list->SetItemTextById(holding, EVENTLIST_COL_NOTE, note);
    }
    // A note that already holds the comment field counts as acknowledged: the row is only turned
    // green and no form is shown.
    if (note.find("Megjegyzés: ") != std::string::npos) {
        if (const int holding = RowHoldingEvent(*m_list, row, eventId); holding >= 0)
            m_list->SetRowHighlightGreen(holding);
        return;
    }
    RecordMessageForm form;
    form.AddEntry(clicked.index + "   " + clicked.dateTime + "   " + clicked.door + "   " + clicked.event, 0);
    // No answer means the form was cancelled, and nothing is written.
    const std::optional<RecordMessageForm::Answer> answer = AskRecordMessage(form);
    if (!answer)
        return;
    // The new note combines the current note, the operator's PersonText and the text typed into
    // the form.
    const std::string acknowledged = AcknowledgedNote(note, PersonText(), answer->note);
    // A second session is opened here because the first one was closed before the form waited for
    // input.
    CServerSqlSession session(g_serverConnection, kSlot);
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return;
    SqlSessionCloser closer(session);
    if (!session.Execute("UPDATE `eventlist` SET `note`=" + Quoted(acknowledged) + " WHERE `id`='" +
                         std::to_string(eventId) + "'"))
        return;
    // The list may have been refilled while the note was typed: only the event's own row changes.
    const int holding = RowHoldingEvent(*m_list, row, eventId);
    if (holding < 0)
        return;
    m_list->SetItemTextById(holding, EVENTLIST_COL_NOTE, acknowledged);
    m_list->SetRowHighlightGreen(holding);
}

namespace {

// Both read and write failures show the same SQL error text. On kDone, the paid flag picks between
// the paid text and the cancelled text.
void TellSettlement(QWidget* parent, ParkingSettlement settlement, const std::string& ticket, bool paid) {
    switch (settlement) {
    case ParkingSettlement::kDone:
        Inform(parent, paid ? "A(z) " + ticket + " számú jegyhez tartozó parkolás kifizetésre került."
                            : "A(z) " + ticket + " számú jegy törlésre került.");
        break;
    case ParkingSettlement::kAlreadySettled:
        Inform(parent, "A(z) " + ticket + " számú parkolójegy már rendezve van.");
        break;
    case ParkingSettlement::kReadFailed:
    case ParkingSettlement::kWriteFailed:
        plat::ShowMessage(parent, g_languageTable.GetText("message_errorSQLQuery"), kCaption,
                          plat::MessageButtons::Ok, plat::MessageIcon::Error);
        break;
    }
}

} // namespace

// Runs in two phases. First it checks that the ticket is still open; the session is then closed
// while the question is on screen and opened again to settle. The times filled into shown by the
// check are passed on to SettleParkingTicket.
void CWRBClientDlg::SettleParkingTicketRow(const ClickedEventRow& clicked) {
    const ParkingTicketNote ticket = ReadParkingTicketNote(clicked.note);
    const std::string person = PersonText();
    CServerSqlSession session(g_serverConnection, kSlot);
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return;
    ParkingTicketTimes shown;
    const ParkingSettlement open = ReadOpenParkingTicket(session, ticket.ticket, shown);
    session.Close();
    // Any result other than kDone from the check is reported with paid=false and stops the
    // handler.
    if (open != ParkingSettlement::kDone) {
        TellSettlement(this, open, ticket.ticket, false);
        return;
    }
    const plat::MessageAnswer answer =
        plat::ShowMessage(this, ParkingTicketQuestion(ticket, clicked.code, person), kCaption,
                          plat::MessageButtons::YesNoCancel, plat::MessageIcon::Question, 2);
    // Yes settles as paid and No cancels the ticket; Cancel or closing the box leaves the ticket
    // unchanged.
    if (answer != plat::MessageAnswer::Yes && answer != plat::MessageAnswer::No)
        return;
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return;
    const bool paid = answer == plat::MessageAnswer::Yes;
    const ParkingSettlement settled =
        SettleParkingTicket(session, ticket, shown, paid, clicked.dateTime, person);
    session.Close();
    TellSettlement(this, settled, ticket.ticket, paid);
}

void CWRBClientDlg::ReprintReceiptRow(const ClickedEventRow& clicked) {
    const unsigned code = clicked.code;
    if (!Ask(this, "Kíván bizonylatot nyomtatni?"))
        return;
    // The Ctrl key state is read when the reprint runs, not when the row was clicked.
    const bool ctrl = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    const TicketPlacement placement = ctrl ? kCtrlPlacement : TicketPlacement{};
    const SYSTEMTIME eventTime = ParseDateTime(clicked.dateTime);
    const std::string place = CellFrom(clicked.door, kDoorNameStart);
    const std::string& note = clicked.note;
    const std::string& user = clicked.user;
    std::string titles[3];
    {
        CServerSqlSession session(g_serverConnection, kSlot);
        if (session.Open() != ISqlSession::OpenResult::kOpen)
            return;
        SqlSessionCloser closer(session);
        bool read = false;
        // The three subselects return one row with the three title lines; a title that is not
        // configured comes back from the database as a null value.
        session.Read(
            "select (select value from config where name='ticketTitleRow1' limit 1), (select value from "
            "config where name='ticketTitleRow2' limit 1), (select value from config where "
            "name='ticketTitleRow3' limit 1)",
            [&](const ResultRow& found) {
                for (int i = 0; i < 3 && !read; ++i)
                    titles[i] = found.Text(i);
                read = true;
            });
        // If no row comes back, nothing is printed.
        if (!read)
            return;
    }
    const bool slip = code >= kChangeStackerEmptied && code <= kChangeTubesEmptied;
    // Slip codes 18 to 21 print a slip. Otherwise a note with a ticket-number field prints a
    // parking receipt, and any other note prints an account receipt. The same test picks both the
    // job name and the branch below.
    const char* job = slip                                            ? "PurgeBlock"
                      : note.find("Jegy száma:") != std::string::npos ? "ParkingBlock"
                                                                      : "AccountBlock";
    // If the job cannot be started, nothing is printed and EndJob is never called.
    if (!g_ticketPrinter.BeginJob(job))
        return;
    const CTicketPrintTexts texts(place, titles[0], titles[1], titles[2], g_depositCurrency, &g_ticketLogo,
                                  1);
    if (slip) {
        // The amount after the note's first ": ", the serial after its second.
        const ParkingTicketNote values = ReadParkingTicketNote(note);
        const std::string& content = values.ticket;
        const unsigned slipSerial = plat::LeadingUint32(values.plate);
        // Code 20 prints a refill slip. Codes 18, 19 and 21 print an emptying slip, and the code
        // picks the container label.
        if (code == kChangeTubesFilled)
            PrintCoinTubeRefillSlip(&g_ticketPrinter, texts, slipSerial, user, content, eventTime, placement);
        else
            PrintEmptyingSlip(&g_ticketPrinter, texts, slipSerial, user,
                              code == kChangeStackerEmptied ? "ÉRMETÁROLÓ"
                              : code == kBillStackerEmptied ? "BANKJEGYTÁROLÓ"
                                                            : "ÉRMECSÖVEK",
                              content, eventTime, placement);
    } else if (note.find("Jegy száma:") != std::string::npos) {
        // Serial, amount paid in, rate, cash flag and method text come from
        // ReadReceiptNotePayment; the other receipt fields are read one by one from the note.
        const ReceiptNotePayment payment = ReadReceiptNotePayment(note);
        ParkingPaymentReceipt receipt;
        receipt.serial = payment.serial;
        receipt.ticketCode = GetNoteFieldValue(note, "Jegy száma", "");
        receipt.licencePlate = GetNoteFieldValue(note, "Rendszám", "");
        receipt.arrival = ParseDateTime(GetNoteFieldValue(note, "Érkezés", ""));
        receipt.validUntil = ParseDateTime(GetNoteFieldValue(note, "Érvényes", ""));
        receipt.amountDue = plat::LeadingInt32(GetNoteFieldValue(note, "Fizetendő", ""));
        receipt.amountPaidIn = payment.paid;
        receipt.change = plat::LeadingInt32(GetNoteFieldValue(note, "Visszajáró", ""));
        receipt.exchangeRate = payment.exchangeRate;
        receipt.cashPayment = payment.cashPayment;
        receipt.paymentMethodText = payment.methodText;
        PrintParkingPaymentReceipt(&g_ticketPrinter, texts, receipt, eventTime, placement);
    } else {
        PrintAccountPaymentReceipt(&g_ticketPrinter, texts,
                                   AccountReceiptOfRow(note, user, clicked.doorGroup), eventTime, placement);
    }
    // Closes the job opened above, after whichever receipt or slip was printed.
    g_ticketPrinter.EndJob();
}
