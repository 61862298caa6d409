/*
 * Keeps one card code in step across four edits. Each change, typed or set, goes to Follow, which
 * asks the CardCodeConversion rules for all four texts from the edit that changed and writes them
 * back through Show. The m_busy flag stops Show's own writes from starting another round.
 * SetCardCode seeds the decimal edit from the caller's code and keeps the pointer. OnOK later
 * writes ConfirmedCardCode of the facility and card edits back through it. The frameless window
 * paints its own gradient frame, and a press on any free point drags it.
 */
#include "editors/users/CProxyConverterDlg.h"

#include "platform/qt/DialogUnits.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/buttons/GradientFrame.h"
#include "ui/controls/PlainLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace {

constexpr COLORREF kConverterColour = 0xB0B090;
constexpr COLORREF kConverterLight = 0xD0D0B0;
constexpr COLORREF kConverterShadow = 0x707050;
constexpr int kFrameRings = 4;

// Writes an edit's text keeping the operator's caret where it was.
void SetTextKeepingCaret(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // Equal text is left alone, so the caret and any selection stay untouched.
    if (edit->text() == shown)
        return;
    const int caret = edit->cursorPosition();
    edit->setText(shown);
    // The old caret is clamped to the new length: a caret at 8 in a text cut to 5 characters lands
    // at 5.
    edit->setCursorPosition(std::min(caret, static_cast<int>(shown.size())));
}

} // namespace

CProxyConverterDlg::CProxyConverterDlg(QWidget* parent)
    : plat::DialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Kártyakód konvertáló"));
    // 192 by 100 dialog units, turned into pixels and fixed, so the controls placed in dialog
    // units keep their places.
    setFixedSize(plat::DluRectToPixels(0, 0, 192, 100).size());
    // A limit of 13 digits holds 1099511627775, the largest 40-bit value; the hexadecimal edit's
    // 10 holds FFFFFFFFFF.
    AddEdit(kIdDecimal, "Decimális (32 vagy 40 bit):", 10, 13, QStringLiteral("Decimális kártyakód"));
    QLineEdit* hex = AddEdit(kIdHexadecimal, "Hexadecimális (32 vagy 40 bit):", 25, 10,
                             QStringLiteral("Hexadecimális kártyakód"));
    // Only hex digits are accepted here; AddEdit gives each other edit a digits-only validator
    // instead.
    hex->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), hex));
    connect(hex, &QLineEdit::textEdited, hex, [hex](const QString& text) {
        // Lower-case letters are raised at once. The length stays the same, so the old caret is
        // still in range, and the setText notifies again so Follow sees the capitals.
        if (text != text.toUpper()) {
            const int caret = hex->cursorPosition();
            hex->setText(text.toUpper());
            hex->setCursorPosition(caret);
        }
    });
    // Five digits hold 65535, the largest 16-bit value, for both the facility and the card edit.
    AddEdit(kIdFacility, "Terület kód (16..31 bitek):", 41, 5, QStringLiteral("Terület kód"));
    AddEdit(kIdCard, "Kártya kód (0..15 bitek):", 57, 5, QStringLiteral("Kártya kód"));
    auto* confirm = new CSkinnedButton(QStringLiteral("Kártyakód mentése"), this);
    confirm->setGeometry(plat::DluRectToPixels(9, 78, 173, 14));
    confirm->setAccessibleName(QStringLiteral("Kártyakód mentése"));
    RegisterItem(plat::kIdOk, confirm);
    auto* close = new CSkinnedButton(QStringLiteral("×"), this);
    close->setGeometry(plat::DluRectToPixels(183, 0, 9, 8));
    close->setAccessibleName(QStringLiteral("Bezárás"));
    RegisterItem(kIdClose, close);
}

CProxyConverterDlg::~CProxyConverterDlg() = default;

QLineEdit* CProxyConverterDlg::AddEdit(int id, const char* label, int top, int limit,
                                       const QString& accessibleName) {
    auto* caption = new PlainLabel(QString::fromUtf8(label), this);
    caption->setGeometry(plat::DluRectToPixels(4, top + 2, 112, 10));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(this);
    edit->setGeometry(plat::DluRectToPixels(118, top, 64, 14));
    edit->setAlignment(Qt::AlignCenter);
    edit->setMaxLength(limit);
    if (id != kIdHexadecimal)
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setAccessibleName(accessibleName);
    caption->setBuddy(edit);
    RegisterItem(id, edit);
    // Typed and program-side changes alike land in Follow; its m_busy check keeps Show's writes
    // from looping back.
    connect(edit, &QLineEdit::textChanged, this, [this, id] { Follow(id); });
    return edit;
}

void CProxyConverterDlg::SetCardCode(std::uint32_t* code) {
    // The pointer is kept, not the value: OnOK writes through it after the run, so it must outlive
    // the dialog. A null pointer shows 0 and leaves nothing to write.
    m_code = code;
    if (auto* decimal = ItemAs<QLineEdit>(kIdDecimal))
        decimal->setText(QString::number(code != nullptr ? *code : 0u));
    // Called again because setText notifies only when the text really changed; this way the other
    // three edits follow even then.
    Follow(kIdDecimal);
}

void CProxyConverterDlg::Follow(int changedId) {
    // Show's writes into the other edits raise textChanged, which calls back here while m_busy is
    // set and returns at once.
    if (m_busy)
        return;
    m_busy = true;
    const auto text = [this](int id) { return ItemAs<QLineEdit>(id)->text().toStdString(); };
    switch (changedId) {
    case kIdDecimal:
        Show(AfterDecimalTyped(text(kIdDecimal)));
        break;
    case kIdHexadecimal:
        Show(AfterHexadecimalTyped(text(kIdHexadecimal)));
        break;
    case kIdFacility:
        // Facility and card make up one code, so both edits' texts go to the rule whichever of
        // them changed.
        Show(AfterFacilityTyped(text(kIdFacility), text(kIdCard)));
        break;
    case kIdCard:
        Show(AfterCardTyped(text(kIdFacility), text(kIdCard)));
        break;
    default:
        break;
    }
    m_busy = false;
}

void CProxyConverterDlg::Show(const CardCodeTexts& texts) {
    // All four edits are written, the changed one too, each keeping its caret.
    SetTextKeepingCaret(ItemAs<QLineEdit>(kIdDecimal), texts.decimal);
    // The edit shows capitals whatever was typed.
    SetTextKeepingCaret(ItemAs<QLineEdit>(kIdHexadecimal),
                        QString::fromStdString(texts.hexadecimal).toUpper().toStdString());
    SetTextKeepingCaret(ItemAs<QLineEdit>(kIdFacility), texts.facility);
    SetTextKeepingCaret(ItemAs<QLineEdit>(kIdCard), texts.card);
}

void CProxyConverterDlg::OnOK() {
    if (m_code != nullptr)
        *m_code = ConfirmedCardCode(ItemAs<QLineEdit>(kIdFacility)->text().toStdString(),
                                    ItemAs<QLineEdit>(kIdCard)->text().toStdString());
    EndDialog(plat::kIdOk);
}

void CProxyConverterDlg::OnClose() {
    EndDialog(plat::kIdCancel);
}

void CProxyConverterDlg::OnCommand(int id) {
    if (id == kIdClose) {
        OnClose();
        return;
    }
    plat::DialogBase::OnCommand(id);
}

void CProxyConverterDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The whole client area carries the frame, as the window has no system frame of its own.
    DrawGradientFrame(painter, 0, 0, width(), height(), true, kConverterColour, kFrameRings, kConverterLight,
                      kConverterShadow, false);
}

// The dialog has no caption: any free point drags it.
void CProxyConverterDlg::mousePressEvent(QMouseEvent* event) {
    // Kept as the press's offset from the window's top-left: a press at (500, 300) on a window at
    // (400, 250) stores (100, 50).
    if (event->button() == Qt::LeftButton)
        m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CProxyConverterDlg::mouseMoveEvent(QMouseEvent* event) {
    // The window keeps that offset under the pointer: with (100, 50) stored, a pointer at (520,
    // 310) puts its top-left at (420, 260).
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragFrom);
}
