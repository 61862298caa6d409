/*
 * Shows a frameless, draggable popup for one unknown licence plate: time, a camera snapshot
 * fetched from the server, door name, an editable plate and a note, with buttons to open the
 * barrier, refuse entry or turn the popups off. Each button marks a message box as open, asks or
 * warns, hands the choice to m_decision and ends the dialog through Finish once the choice is
 * settled. Enter, Escape and the window's close do nothing. Both edits filter text as it is typed,
 * and the same filters run again before the texts are sent.
 */
#include "app/panels/CUnknownLicensePlatePopupDlg.h"

#include "app/panels/PictureCover.h"
#include "app/panels/RecordMessageForm.h"
#include "common/CLanguageTable.h"
#include "net/CServerConnection.h"
#include "net/ServerConnections.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtColor.h"
#include "ui/LanguageTranslation.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/buttons/GradientFrame.h"
#include "ui/controls/PlainLabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

constexpr COLORREF kPopupColour = 0x50A0F0;
constexpr COLORREF kPopupLight = 0xA0D0FF;
constexpr COLORREF kPopupShadow = 0x004080;
constexpr int kFrameSteps = 4;
constexpr int kActivationShift = 2;
constexpr const char* kFace = "Arial Black";
constexpr const char* kCaption = "KorvantaClient";
constexpr QSize kPopupSize(640, 572);

// Each failed outcome maps to its message; Done maps to null, so ShowWriteFailure shows nothing
// for it.
const char* WriteFailureText(ServerWrite outcome) {
    switch (outcome) {
    case ServerWrite::ConnectFailed:
        return "Nem sikerült kapcsolódni a szerverhez!";
    case ServerWrite::SlotFailed:
        return "A szerver kapcsolat létrejött, de az adatbázis nem nyitható meg (CONNECT)!";
    case ServerWrite::StatementFailed:
        return "Nem sikerült az SQL parancs végrehajtása (QUERY)!";
    case ServerWrite::Done:
        break;
    }
    return nullptr;
}

// Fills the label's background with the popup colour, so it matches the gradient frame painted
// behind it.
void PaintOpaque(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(kPopupColour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// m_decision is built from m_plate after the plate has been moved in; members are built in
// declaration order, so this reads the moved value only while m_plate is declared before
// m_decision.
CUnknownLicensePlatePopupDlg::CUnknownLicensePlatePopupDlg(UnknownPlate plate,
                                                           LicensePlateDecision::Pause pause)
    : plat::DialogBase(nullptr, Qt::FramelessWindowHint | Qt::Dialog), m_plate(std::move(plate)),
      m_decision(g_serverConnection, m_plate, std::move(pause)) {
    setWindowTitle(QStringLiteral("dialog_unknownLicensePlatePopup_licensePlate"));
    setFont(plat::DialogFont());
    setFixedSize(kPopupSize);
    BuildControls();
}

CUnknownLicensePlatePopupDlg::~CUnknownLicensePlatePopupDlg() = default;

void CUnknownLicensePlatePopupDlg::BuildControls() {
    m_timeFont = plat::FontFromLogfont(kFace, 24);
    m_doorFont = plat::FontFromLogfont(kFace, 32);
    m_plateFont = plat::FontFromLogfont(kFace, 64);

    m_time = new PlainLabel(this);
    m_time->setGeometry(16, 10, 560, 30);
    m_time->setFont(m_timeFont);
    m_time->setAccessibleName(QStringLiteral("Időpont"));
    PaintOpaque(m_time);
    auto* close = new CSkinnedButton(QStringLiteral("×"), this);
    close->setGeometry(596, 10, 28, 28);
    close->setAccessibleName(QStringLiteral("Bezárás"));

    // A frame only: the picture is painted under it by the popup itself.
    m_pictureArea = new PlainLabel(this);
    m_pictureArea->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_pictureArea->setGeometry(16, 46, 608, 300);
    m_pictureArea->setAccessibleName(QStringLiteral("Kamerakép"));

    m_door = new PlainLabel(this);
    m_door->setGeometry(16, 352, 608, 40);
    m_door->setFont(m_doorFont);
    m_door->setAlignment(Qt::AlignCenter);
    m_door->setAccessibleName(QStringLiteral("Ajtó"));
    PaintOpaque(m_door);

    // Group and button captions, like the title, are language keys that TranslateWindow replaces
    // in OnInitDialog.
    auto* plateGroup = new QGroupBox(QStringLiteral("dialog_unknownLicensePlatePopup_licensePlate"), this);
    plateGroup->setGeometry(16, 398, 300, 108);
    m_plateEdit = new QLineEdit(plateGroup);
    m_plateEdit->setGeometry(10, 22, 280, 78);
    m_plateEdit->setFont(m_plateFont);
    m_plateEdit->setAlignment(Qt::AlignCenter);
    m_plateEdit->setAccessibleName(QStringLiteral("Rendszám"));
    auto* noteGroup = new QGroupBox(QStringLiteral("dialog_unknownLicensePlatePopup_note"), this);
    noteGroup->setGeometry(324, 398, 300, 108);
    m_noteEdit = new QPlainTextEdit(noteGroup);
    m_noteEdit->setGeometry(10, 22, 280, 78);
    m_noteEdit->setAccessibleName(QStringLiteral("Megjegyzés"));
    // Tab moves to the next control instead of putting a tab into the note.
    m_noteEdit->setTabChangesFocus(true);

    auto* refuse = new CSkinnedButton(QStringLiteral("dialog_unknownLicensePlatePopup_notEnter"), this);
    refuse->setGeometry(16, 516, 300, 44);
    refuse->setAccessibleName(QStringLiteral("Nem engedem be"));
    auto* open = new CSkinnedButton(QStringLiteral("dialog_unknownLicensePlatePopup_openPike"), this);
    open->setGeometry(324, 516, 300, 44);
    open->setAccessibleName(QStringLiteral("Sorompó nyitása"));

    RegisterItem(kIdTime, m_time);
    RegisterItem(kIdClose, close);
    RegisterItem(kIdPicture, m_pictureArea);
    RegisterItem(kIdDoor, m_door);
    RegisterItem(kIdPlate, m_plateEdit);
    RegisterItem(kIdNote, m_noteEdit);
    RegisterItem(kIdRefuse, refuse);
    RegisterItem(kIdOpenBarrier, open);
    // textEdited fires only on the user's typing, not on setText, so KeepPlateText's own rewrite
    // does not call it again.
    connect(m_plateEdit, &QLineEdit::textEdited, this, &CUnknownLicensePlatePopupDlg::KeepPlateText);
    // textChanged also fires on setPlainText, so KeepNoteText runs once more after its rewrite,
    // finds nothing to drop and returns.
    connect(m_noteEdit, &QPlainTextEdit::textChanged, this, &CUnknownLicensePlatePopupDlg::KeepNoteText);
}

void CUnknownLicensePlatePopupDlg::OnInitDialog() {
    TranslateWindow(g_languageTable, this);
    LoadSnapshot();
    m_time->setText(QString::fromStdString(m_plate.time));
    m_door->setText(QString::fromStdString(m_plate.doorName));
    // The plate from the server goes through the same filter as typed text.
    m_plateEdit->setText(QString::fromStdString(KeepPlateCharacters(m_plate.plate)));
    // Both flags are reset at each initialisation; only the disable choice sets m_popupsOff.
    m_popupsOff = false;
    m_messageBoxOpen = false;
}

void CUnknownLicensePlatePopupDlg::LoadSnapshot() {
    // The old picture is freed first, so an empty path, a failed connection or a failed download
    // leaves no picture and paintEvent draws only the frame.
    m_picture.FreePicture();
    if (m_plate.snapshotPath.empty() || !g_serverConnection.Connect())
        return;
    std::vector<std::uint8_t> bytes;
    if (g_serverConnection.DownloadServerFile(m_plate.snapshotPath, bytes))
        m_picture.OpenMemory(bytes.data(), bytes.size());
}

// When the filter drops characters, the cursor goes after the kept part of what stood before it.
// Example: with five characters before the cursor, two of them dropped, the cursor lands at 3.
void CUnknownLicensePlatePopupDlg::KeepPlateText(const QString& typed) {
    const std::string kept = KeepPlateCharacters(typed.toStdString());
    // Text the filter leaves as it is stays untouched, and so does the cursor.
    if (kept == typed.toStdString())
        return;
    const std::string keptBeforeCursor =
        KeepPlateCharacters(typed.left(m_plateEdit->cursorPosition()).toStdString());
    m_plateEdit->setText(QString::fromStdString(kept));
    m_plateEdit->setCursorPosition(static_cast<int>(keptBeforeCursor.size()));
}

void CUnknownLicensePlatePopupDlg::KeepNoteText() {
    const QString typed = m_noteEdit->toPlainText();
    const std::string kept = DropNoteQuotes(typed.toStdString());
    if (kept == typed.toStdString())
        return;
    QTextCursor cursor = m_noteEdit->textCursor();
    const QString keptBeforeCursor =
        QString::fromStdString(DropNoteQuotes(typed.left(cursor.position()).toStdString()));
    m_noteEdit->setPlainText(QString::fromStdString(kept));
    // The cursor is fetched again after setPlainText, which replaces the text the old cursor
    // pointed into.
    cursor = m_noteEdit->textCursor();
    cursor.setPosition(static_cast<int>(keptBeforeCursor.size()));
    m_noteEdit->setTextCursor(cursor);
}

// Every box of the popup uses this window as parent and the same caption.
plat::MessageAnswer CUnknownLicensePlatePopupDlg::Ask(const std::string& text, plat::MessageButtons buttons,
                                                      plat::MessageIcon icon, int defaultButton) {
    return plat::ShowMessage(this, text, kCaption, buttons, icon, defaultButton);
}

void CUnknownLicensePlatePopupDlg::ShowWriteFailure(ServerWrite outcome) {
    if (const char* text = WriteFailureText(outcome))
        Ask(text, plat::MessageButtons::Ok, plat::MessageIcon::Error);
}

// m_active is cleared first, so the deactivation that closing brings moves nothing.
void CUnknownLicensePlatePopupDlg::Finish() {
    m_active = false;
    // The popup always ends with kIdCancel; the choice itself is kept in m_decision and
    // m_popupsOff.
    EndDialog(plat::kIdCancel);
}

void CUnknownLicensePlatePopupDlg::OnClickedOpenBarrier() {
    // Stays set while any box is up, so the activation change the box causes does not shift the
    // popup.
    m_messageBoxOpen = true;
    const std::string plate = KeepPlateCharacters(m_plateEdit->text().toStdString());
    // Quotes are dropped and the note trimmed before its length is checked, so they do not count
    // towards it.
    const std::string note = TrimNote(DropNoteQuotes(m_noteEdit->toPlainText().toStdString()));
    if (!IsNoteLongEnough(note)) {
        Ask(g_languageTable.GetText("dialog_unknownLicensePlatePopup_noteTooShort"), plat::MessageButtons::Ok,
            plat::MessageIcon::Warning);
    } else {
        // An undecided answer, such as after a failed write, keeps the popup open for another try;
        // a decided one may show its result key's text before the popup closes.
        const BarrierAnswer answer = m_decision.OpenBarrier(plate, note);
        ShowWriteFailure(answer.write);
        if (answer.decided) {
            if (!answer.resultKey.empty())
                Ask(g_languageTable.GetText(answer.resultKey), plat::MessageButtons::Ok,
                    plat::MessageIcon::Warning);
            Finish();
        }
    }
    m_messageBoxOpen = false;
}

void CUnknownLicensePlatePopupDlg::OnClickedDoNotEnter() {
    m_messageBoxOpen = true;
    // Index 1 makes No the default, so a stray Enter on the box does not refuse.
    constexpr int kNoIsDefault = 1;
    if (Ask(g_languageTable.GetText("dialog_unknownLicensePlatePopup_sureToNotEnter"),
            plat::MessageButtons::YesNo, plat::MessageIcon::Question,
            kNoIsDefault) == plat::MessageAnswer::Yes) {
        const ServerWrite outcome = m_decision.RefuseEntry();
        ShowWriteFailure(outcome);
        // After a failed write the popup stays open, so the operator can try again.
        if (outcome == ServerWrite::Done)
            Finish();
    }
    m_messageBoxOpen = false;
}

void CUnknownLicensePlatePopupDlg::OnClickedDisablePopups() {
    m_messageBoxOpen = true;
    // Cancel is the default; Yes sets m_popupsOff, No clears it, and both close the popup, while
    // Cancel keeps it open.
    constexpr int kCancelIsDefault = 2;
    const plat::MessageAnswer answer =
        Ask(g_languageTable.GetText("dialog_unknownLicensePlatePopup_disablePopupsForThisSession"),
            plat::MessageButtons::YesNoCancel, plat::MessageIcon::Question, kCancelIsDefault);
    if (answer == plat::MessageAnswer::Yes || answer == plat::MessageAnswer::No) {
        m_popupsOff = answer == plat::MessageAnswer::Yes;
        Finish();
    }
    m_messageBoxOpen = false;
}

// Empty handlers make Enter, Escape and the window's close do nothing; only the buttons end the
// popup.
void CUnknownLicensePlatePopupDlg::OnOK() {}

void CUnknownLicensePlatePopupDlg::OnCancel() {}

void CUnknownLicensePlatePopupDlg::OnClose() {}

void CUnknownLicensePlatePopupDlg::OnCommand(int id) {
    switch (id) {
    case kIdOpenBarrier:
        OnClickedOpenBarrier();
        break;
    case kIdRefuse:
        OnClickedDoNotEnter();
        break;
    case kIdClose:
        // The "×" asks whether to turn the popups off instead of just closing.
        OnClickedDisablePopups();
        break;
    default:
        plat::DialogBase::OnCommand(id);
        break;
    }
}

void CUnknownLicensePlatePopupDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The frame covers the whole window, standing in for the missing title bar and border.
    DrawGradientFrame(painter, 0, 0, width(), height(), true, kPopupColour, kFrameSteps, kPopupLight,
                      kPopupShadow, false);
    if (!m_picture.HasPicture())
        return;
    // Clipping to the frame keeps a picture larger than the area from painting over the controls
    // around it.
    const QRect area = m_pictureArea->geometry();
    painter.save();
    painter.setClipRect(area);
    m_picture.DrawImage(&painter, CoverRectangle(m_picture.GetSizeInPixels(this), area));
    painter.restore();
}

void CUnknownLicensePlatePopupDlg::mousePressEvent(QMouseEvent* event) {
    // A press the drag does not take goes on to the base.
    if (!m_drag.Press(*this, *event))
        plat::DialogBase::mousePressEvent(event);
}

void CUnknownLicensePlatePopupDlg::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag.Move(*this, *event))
        plat::DialogBase::mouseMoveEvent(event);
}

void CUnknownLicensePlatePopupDlg::mouseReleaseEvent(QMouseEvent* event) {
    // The release always reaches the base, whether or not a drag ran.
    m_drag.Release();
    plat::DialogBase::mouseReleaseEvent(event);
}

void CUnknownLicensePlatePopupDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // A popup without a title bar shows its activation by rising two pixels.
        const bool active = isActiveWindow();
        // Losing activation moves the popup 2 pixels down and regaining it moves it 2 up. While a
        // message box is open no shift happens, but m_active still follows, so the next change
        // compares against the real state.
        if (!m_messageBoxOpen && active != m_active)
            move(pos() + QPoint(0, active ? -kActivationShift : kActivationShift));
        m_active = active;
    }
    plat::DialogBase::changeEvent(event);
}
