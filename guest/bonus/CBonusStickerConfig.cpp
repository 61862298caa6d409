/*
 * Builds the fixed-size sticker-sheet dialog from one table of twelve fields. Each field ties an
 * edit to one member of BonusStickerSheet, either a float in millimetres or an integer count.
 * OnInitDialog reads the stored sheet into m_sheet and writes each member into its edit.
 * SaveSettings parses each edit back into the same member and stores the whole sheet. The table
 * order is the index into m_edits, and the constructor builds the controls, so both of those
 * methods find every edit in place. Both print buttons and closing the dialog save first, so what
 * is printed or kept is what the edits hold.
 */
#include "guest/bonus/CBonusStickerConfig.h"

#include "guest/bonus/BonusPrintForm.h"
#include "guest/bonus/BonusStickerLayout.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/IMessageBox.h"
#include "ui/controls/CNumberEdit.h"
#include "ui/controls/PlainLabel.h"

#include <array>
#include <iterator>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Size and positions are in dialog units; they become pixels only when a geometry is set through
// DluToPixelsX/Y or DluRectToPixels.
constexpr int kWidthDlu = 202;
constexpr int kHeightDlu = 198;
constexpr int kLabelX = 7;
// Every row puts its first value at kRealX and its second at kReferenceX. The count and gap rows
// reuse these same two columns, so one pair of constants aligns all the edits and headers.
constexpr int kRealX = 78;
constexpr int kReferenceX = 140;
constexpr int kEditWidth = 55;
constexpr int kEditHeight = 12;

// One edit of the sheet: its id, where it stands, what it edits and its name for screen readers.
struct SheetField {
    int id;
    int x;
    int y;
    // Exactly one of millimetres and count is set. Every loop branches on count != nullptr and
    // otherwise uses millimetres.
    float BonusStickerSheet::*millimetres; // null for a count
    int BonusStickerSheet::*count;
    const char* accessibleName;
};

// Entry i pairs with m_edits[i] in OnInitDialog and SaveSettings, so order matters and the size
// must match the header's array of 12 edits. The margin rows step 16 units, 30 to 78, two units
// above their labels at 32 to 80.
constexpr std::array<SheetField, 12> kFields = {{
    {CBonusStickerConfig::kIdLeftMargin, kRealX, 30, &BonusStickerSheet::leftMargin, nullptr,
     "Bal margó, valós érték (mm)"},
    {CBonusStickerConfig::kIdReferenceLeftMargin, kReferenceX, 30, &BonusStickerSheet::referenceLeftMargin,
     nullptr, "Bal margó, referencianyomat (mm)"},
    {CBonusStickerConfig::kIdRightMargin, kRealX, 46, &BonusStickerSheet::rightMargin, nullptr,
     "Jobb margó, valós érték (mm)"},
    {CBonusStickerConfig::kIdReferenceRightMargin, kReferenceX, 46, &BonusStickerSheet::referenceRightMargin,
     nullptr, "Jobb margó, referencianyomat (mm)"},
    {CBonusStickerConfig::kIdTopMargin, kRealX, 62, &BonusStickerSheet::topMargin, nullptr,
     "Felső margó, valós érték (mm)"},
    {CBonusStickerConfig::kIdReferenceTopMargin, kReferenceX, 62, &BonusStickerSheet::referenceTopMargin,
     nullptr, "Felső margó, referencianyomat (mm)"},
    {CBonusStickerConfig::kIdBottomMargin, kRealX, 78, &BonusStickerSheet::bottomMargin, nullptr,
     "Alsó margó, valós érték (mm)"},
    {CBonusStickerConfig::kIdReferenceBottomMargin, kReferenceX, 78,
     &BonusStickerSheet::referenceBottomMargin, nullptr, "Alsó margó, referencianyomat (mm)"},
    {CBonusStickerConfig::kIdColumns, kRealX, 110, nullptr, &BonusStickerSheet::columns, "Oszlopok (db)"},
    {CBonusStickerConfig::kIdRows, kReferenceX, 110, nullptr, &BonusStickerSheet::rows, "Sorok (db)"},
    {CBonusStickerConfig::kIdHorizontalGap, kRealX, 148, &BonusStickerSheet::horizontalGap, nullptr,
     "Térköz oszlopok között (mm)"},
    {CBonusStickerConfig::kIdVerticalGap, kReferenceX, 148, &BonusStickerSheet::verticalGap, nullptr,
     "Térköz sorok között (mm)"},
}};

// The label is not kept anywhere: it is only positioned and, when centred, aligned to the bottom
// of its box, so a two-line header ends just above the edit column.
void AddLabel(QWidget* parent, const char* text, int x, int y, int width, int height, bool centred) {
    auto* label = new PlainLabel(QString::fromUtf8(text), parent);
    label->setGeometry(plat::DluRectToPixels(x, y, width, height));
    if (centred)
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
}

} // namespace

// Controls sit at absolute dialog-unit positions inside this fixed size, so it must cover the
// lowest row: the buttons end at 170 + 22 = 192 of 198 units.
CBonusStickerConfig::CBonusStickerConfig(QWidget* parent) : plat::DialogBase(parent) {
    setWindowTitle(QStringLiteral("Bónusz matricák nyomtatási beállításai"));
    setFont(plat::DialogFont());
    setFixedSize(plat::DluToPixelsX(kWidthDlu), plat::DluToPixelsY(kHeightDlu));
    BuildControls();
}

void CBonusStickerConfig::BuildControls() {
    AddLabel(this, "Valós értékek\n(mm)", kRealX, 7, kEditWidth, 20, true);
    AddLabel(this, "Referencia-\nnyomat (mm)", kReferenceX, 7, kEditWidth, 20, true);
    const char* const marginLabels[] = {"Bal margó:", "Jobb margó:", "Felső margó:", "Alsó margó:"};
    // One label per margin row: row 0 at y 32, row 3 at 32 + 16 * 3 = 80, two units below each
    // edit so the texts line up.
    for (int row = 0; row < 4; ++row)
        AddLabel(this, marginLabels[row], kLabelX, 32 + 16 * row, 68, 8, false);
    AddLabel(this, "Oszlopok (db)", kRealX, 98, kEditWidth, 10, true);
    AddLabel(this, "Sorok (db)", kReferenceX, 98, kEditWidth, 10, true);
    AddLabel(this, "Matricák száma:", kLabelX, 112, 68, 8, false);
    AddLabel(this, "Oszlopok\nközött (mm)", kRealX, 126, kEditWidth, 20, true);
    AddLabel(this, "Sorok\nközött (mm)", kReferenceX, 126, kEditWidth, 20, true);
    AddLabel(this, "Térközök:", kLabelX, 150, 68, 8, false);

    // Count fields get a CNumberEdit. Millimetre fields take free text, which
    // ParseSheetMillimetres reads in SaveSettings.
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const SheetField& field = kFields[i];
        QLineEdit* edit = field.count != nullptr ? new CNumberEdit(this) : new QLineEdit(this);
        edit->setGeometry(plat::DluRectToPixels(field.x, field.y, kEditWidth, kEditHeight));
        edit->setAlignment(Qt::AlignHCenter);
        edit->setAccessibleName(QString::fromUtf8(field.accessibleName));
        // RegisterItem ties the edit to its control id. m_edits[i] keeps the position of
        // kFields[i] for the load and save loops.
        RegisterItem(field.id, edit);
        m_edits[i] = edit;
    }

    // Ids and captions of the three buttons; OnCommand routes these ids to their handlers.
    const std::pair<int, const char*> buttons[] = {
        {kIdUsageGuide, "Használati\nútmutató"},
        {kIdPrintReferenceGrid, "Referenciaháló\nnyomtatása"},
        {kIdPrintTestStickers, "Tesztmatricák\nnyomtatása"},
    };
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const QString caption = QString::fromUtf8(buttons[i].second);
        auto* button = new QPushButton(caption, this);
        // The buttons sit 64 units apart and are 60 wide: i = 2 starts at 7 + 128 = 135 and ends
        // at 195, inside the 202-unit width.
        button->setGeometry(plat::DluRectToPixels(7 + 64 * static_cast<int>(i), 170, 60, 22));
        // The caption is copied before replace, so the button keeps its two-line text while the
        // accessible name joins the lines with a space.
        button->setAccessibleName(QString(caption).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        RegisterItem(buttons[i].first, button);
    }
}

// Overwrites m_sheet with the stored sheet. Counts are shown as plain decimals via std::to_string,
// millimetres through SheetMillimetreText, whose text SaveSettings later parses with
// ParseSheetMillimetres.
void CBonusStickerConfig::OnInitDialog() {
    m_sheet = ReadBonusStickerSheet();
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const SheetField& field = kFields[i];
        const std::string text = field.count != nullptr ? std::to_string(m_sheet.*field.count)
                                                        : SheetMillimetreText(m_sheet.*field.millimetres);
        m_edits[i]->setText(QString::fromStdString(text));
    }
}

// Nothing is checked here. Whatever LeadingInt32 or ParseSheetMillimetres make of each edit's text
// goes into m_sheet, and the whole sheet is then written at once.
void CBonusStickerConfig::SaveSettings() {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const SheetField& field = kFields[i];
        const std::string typed = m_edits[i]->text().toStdString();
        if (field.count != nullptr)
            m_sheet.*field.count = plat::LeadingInt32(typed);
        else
            m_sheet.*field.millimetres = ParseSheetMillimetres(typed);
    }
    WriteBonusStickerSheet(m_sheet);
}

// Escape and the close box land here. The dialog still ends with plat::kIdOk, so the caller sees
// it as accepted.
void CBonusStickerConfig::OnCancel() {
    // Every way out keeps what was entered.
    SaveSettings();
    EndDialog(plat::kIdOk);
}

// Only the three button ids are handled here; every other id goes on to the base dialog.
void CBonusStickerConfig::OnCommand(int id) {
    switch (id) {
    case kIdPrintReferenceGrid:
        OnClickedPrintReferenceGrid();
        break;
    case kIdPrintTestStickers:
        OnClickedPrintTestStickers();
        break;
    case kIdUsageGuide:
        OnClickedUsageGuide();
        break;
    default:
        plat::DialogBase::OnCommand(id);
        break;
    }
}

// Saving first means the grid uses the sheet exactly as typed, and those values are already stored
// when printing starts.
void CBonusStickerConfig::OnClickedPrintReferenceGrid() {
    SaveSettings();
    PrintBonusReferenceGrid(m_sheet);
}

void CBonusStickerConfig::OnClickedPrintTestStickers() {
    SaveSettings();
    PrintTestBonusStickers(m_sheet);
}

// Shows the guide text with only an OK button; nothing is saved or printed.
void CBonusStickerConfig::OnClickedUsageGuide() {
    plat::ShowMessage(this, BonusStickerUsageGuide(), "KorvantaClient", plat::MessageButtons::Ok,
                      plat::MessageIcon::Information);
}
