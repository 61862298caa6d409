/*
 * Checks how the platform layer turns a Windows-style face name, height and weight into a QFont.
 * It covers which installed family stands in for each face, how a positive height is matched to a
 * cell height, and how a negative height is taken as the pixel size. It also checks when the
 * single-size bitmap face is passed over for the next substitute. Family checks run only where the
 * font file providing that family exists, so the size checks still run on machines without it.
 */
#include "platform/qt/Fonts.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>

namespace {

// Measures the cell height this font would have at another pixel size. The font comes by value, so
// the caller's copy keeps its own size.
int CellHeight(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

// One row of the table below: face, height and weight go to FontFromLogfont, and family is only
// checked when requiredFile exists on disk.
struct CellCase {
    const char* face;
    int height;
    int weight;
    const char* family; // what this machine's packages provide
    const char* requiredFile;
};

// The test main loaded the bundled fonts. Each face must resolve to its substitute, and a positive
// height must give the pixel size whose cell height comes closest to it.
TEST(Fonts, PositiveHeightsAreCellHeightsOfTheSubstitute) {
    const CellCase cases[] = {
        {"Tahoma", 12, plat::kFontWeightNormal, "Tahoma", "/usr/share/wine/fonts/tahoma.ttf"},
        {"Tahoma", 20, plat::kFontWeightBold, "Tahoma", "/usr/share/wine/fonts/tahomabd.ttf"},
        {"Arial Black", 36, plat::kFontWeightNormal, "Lato", "/usr/share/fonts/truetype/lato/Lato-Black.ttf"},
        {"Arial", 14, plat::kFontWeightNormal, "Liberation Sans",
         "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
        {"Arial", 36, plat::kFontWeightBold, "Liberation Sans",
         "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
        {"Lucida Console", 40, plat::kFontWeightBold, "DejaVu Sans Mono",
         "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"},
    };
    for (const CellCase& c : cases) {
        // Labels every failure inside the loop with the face and height of its row.
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        const QFont font = plat::FontFromLogfont(c.face, c.height, c.weight);
        if (QFile::exists(QString::fromUtf8(c.requiredFile))) {
            EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.family));
        }
        // The chosen size must beat or tie both neighbours and land within one pixel. For example,
        // with height 12 and a chosen size whose cell is 13, the distance is 1, and neither the
        // next smaller nor the next larger size may give a cell of exactly 12.
        const int chosen = font.pixelSize();
        const int distance = std::abs(QFontMetrics(font).height() - c.height);
        EXPECT_LE(distance, std::abs(CellHeight(font, chosen - 1) - c.height));
        EXPECT_LE(distance, std::abs(CellHeight(font, chosen + 1) - c.height));
        EXPECT_LE(distance, 1);
    }
}

TEST(Fonts, ArialBlackIsAskedForHeavy) {
    // Arial Black, asked with the default weight, must still come back at least bold. The
    // lower-case name with italic set shows that the face lookup ignores letter case.
    EXPECT_GE(plat::FontFromLogfont("Arial Black", 36).weight(), QFont::Bold);
    EXPECT_TRUE(plat::FontFromLogfont("arial black", -20, plat::kFontWeightNormal, true).italic());
}

TEST(Fonts, NegativeHeightIsTheEmAndUnknownFacesPassThrough) {
    // A negative height is the em, so -11 becomes pixel size 11. A face with no substitute keeps
    // its own name and size.
    EXPECT_EQ(plat::FontFromLogfont("Tahoma", -11).pixelSize(), 11);
    const QFont unknown = plat::FontFromLogfont("No Such Face", -13);
    EXPECT_EQ(unknown.family(), QStringLiteral("No Such Face"));
    EXPECT_EQ(unknown.pixelSize(), 13);
}

TEST(Fonts, WinesMsSansSerifServesOnlyItsOneSizeInRegular) {
    // The face holds one bitmap size and measures 13 pixels high whatever size is asked for, with
    // broken metrics in bold: anything but the dialog size goes to the next substitute.
    const QString bitmapFace = QStringLiteral("MS Sans Serif");
    // FontSubstitutes lists candidate families in order. The bitmap face leads only for the dialog
    // size, whether asked as em 11 or cell 13, and only in regular weight; "ms shell dlg" reaches
    // it too.
    EXPECT_EQ(plat::FontSubstitutes("MS Sans Serif", -11).value(0), bitmapFace);
    EXPECT_EQ(plat::FontSubstitutes("ms shell dlg", 13).value(0), bitmapFace);
    EXPECT_FALSE(plat::FontSubstitutes("MS Sans Serif", -11, plat::kFontWeightBold).contains(bitmapFace));
    EXPECT_FALSE(plat::FontSubstitutes("MS Sans Serif", 20).contains(bitmapFace));

    // At height 20 the font must resolve to another family whose cell meets 20 within a pixel.
    const QFont large = plat::FontFromLogfont("MS Sans Serif", 20);
    EXPECT_NE(QFontInfo(large).family(), bitmapFace);
    EXPECT_LE(std::abs(QFontMetrics(large).height() - 20), 1);

    // The dialog font is asked at em 11. Its family and 13-pixel cell are checked only where the
    // bitmap font file is installed.
    const QFont dialog = plat::DialogFont();
    EXPECT_EQ(dialog.pixelSize(), 11);
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"))) {
        EXPECT_EQ(QFontInfo(dialog).family(), bitmapFace);
        EXPECT_EQ(QFontMetrics(dialog).height(), 13);
    }
}

} // namespace
