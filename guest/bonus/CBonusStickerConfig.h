#pragma once

#include "guest/bonus/BonusStickerSheet.h"
#include "platform/qt/DialogBase.h"

#include <array>

class QLineEdit;

// Describes the A4 label sheet (margins, gaps, columns and rows) and calibrates it against the
// printer: a reference grid printed on plain paper, the margins measured on it, and test stickers
// with the calibration applied. It has no OK or Cancel: Escape and the close box save what was
// entered and close; Enter does nothing.
class CBonusStickerConfig : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 203;
    static constexpr int kIdLeftMargin = 1087;
    static constexpr int kIdReferenceLeftMargin = 1088;
    static constexpr int kIdRightMargin = 1089;
    static constexpr int kIdReferenceRightMargin = 1090;
    static constexpr int kIdTopMargin = 1091;
    static constexpr int kIdReferenceTopMargin = 1092;
    static constexpr int kIdBottomMargin = 1093;
    static constexpr int kIdReferenceBottomMargin = 1094;
    static constexpr int kIdColumns = 1095;
    static constexpr int kIdRows = 1096;
    static constexpr int kIdHorizontalGap = 1097;
    static constexpr int kIdVerticalGap = 1098;
    static constexpr int kIdPrintReferenceGrid = 1120;
    static constexpr int kIdPrintTestStickers = 1121;
    static constexpr int kIdUsageGuide = 1122;

    explicit CBonusStickerConfig(QWidget* parent = nullptr);

    // Shows the stored sheet (defaults where a value is missing): the opener calls it before running
    // the dialog.
    void OnInitDialog();
    // The edits into the sheet and the sheet into the settings.
    void SaveSettings();

    const BonusStickerSheet& Sheet() const { return m_sheet; }

protected:
    void OnOK() override {}
    void OnCancel() override;
    void OnCommand(int id) override;

private:
    void BuildControls();
    void OnClickedPrintReferenceGrid();
    void OnClickedPrintTestStickers();
    void OnClickedUsageGuide();

    BonusStickerSheet m_sheet;
    std::array<QLineEdit*, 12> m_edits{};
};
