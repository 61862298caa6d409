#include "app/shell/AboutBoxPainter.h"
#include "app/shell/BuildText.h"
#include "app/shell/CAboutDlg.h"
#include "common/ColourBlend.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtColor.h"
#include "tests/support/ScopedEnvironment.h"
#include "ui/ThemeColour.h"

#include <ctime>
#include <gtest/gtest.h>

#include <QTest>

namespace {

constexpr int kWidth = 363;
constexpr int kHeight = 299;

COLORREF At(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return RGB(static_cast<unsigned>(qRed(pixel)), static_cast<unsigned>(qGreen(pixel)),
               static_cast<unsigned>(qBlue(pixel)));
}

COLORREF StripeColour(int x, int y) {
    const AboutStripeRows rows = AboutStripeRowsOfColumn(x, kWidth, kHeight);
    const COLORREF target = y < rows.first    ? kWaveStripeLight
                            : y < rows.second ? kWaveStripeLighter
                                              : kWaveStripeLightest;
    return BlendColorsByFactor(g_themeColour, target, static_cast<float>(x) / static_cast<float>(kWidth));
}

// A picture of three bands: transparent, half covering and opaque, each in its own colour.
QImage BandedPicture() {
    QImage picture(60, 60, QImage::Format_ARGB32);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const int band = x / 20;
            const int alpha = band == 0 ? 0 : band == 1 ? 128 : 255;
            picture.setPixel(x, y, qRgba(200, 30 + band, 60, alpha));
        }
    }
    return picture;
}

QImage Paint(const QImage& picture) {
    AboutBoxContent content;
    content.buildText = QStringLiteral("Build: (GMT+1) 2024-05-06 07:08:09");
    content.notice = AboutNoticeText(QStringLiteral("2024"));
    content.titleFont = plat::FontFromLogfont("Arial Black", 36, 400, true);
    content.textFont = plat::FontFromLogfont("Tahoma", 12);
    content.picture = picture;
    QImage box(kWidth, kHeight, QImage::Format_RGB32);
    box.fill(Qt::black);
    PaintAboutBox(box, content);
    return box;
}

TEST(AboutBox, WaveRowsOfSomeColumns) {
    // Worked out by hand: the amplitude is 299 / 9 = 33 and the centre line 299 / 3 = 99.
    struct Case {
        int x;
        int first;
        int second;
    };
    const Case cases[] = {
        {0, 99, 132},  // cos 0 = 1 gives 132, sin 0 = 0 gives 99: swapped into order
        {36, 99, 122}, // cos 1.558 x 33 = 0.43 and sin 0.779 x 33 = 23.18, each cut toward zero
        {72, 67, 131}, // -32.99 and 32.997 are cut toward zero to -32 and 32
        {181, 76, 99}, // 0.71 and -23.08: the second row is above the centre line, so they swap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const AboutStripeRows rows = AboutStripeRowsOfColumn(c.x, kWidth, kHeight);
        EXPECT_EQ(rows.first, c.first);
        EXPECT_EQ(rows.second, c.second);
    }
}

TEST(AboutBox, StripesFrameAndPictureFollowThePixelRules) {
    const QImage box = Paint(BandedPicture());
    const QRect picture((kWidth - 60) / 2, 10, 60, 60);

    // Stripes, column by column, away from the frame, the texts and the picture.
    for (int x = 4; x < kWidth - 4; ++x) {
        for (int y = 30; y < 210; ++y) {
            if (!picture.contains(x, y)) {
                ASSERT_EQ(At(box, x, y), StripeColour(x, y)) << x << "," << y;
            }
        }
    }

    // The frame: four rings, the outer one light at the top and left and in the base colour at the
    // bottom and right, the inner one in the lightest stripe colour's neighbour 0xD0C0B0.
    EXPECT_EQ(At(box, 0, 150), kWaveStripeLighter);
    EXPECT_EQ(At(box, kWidth / 2, 0), kWaveStripeLighter);
    EXPECT_EQ(At(box, kWidth - 1, 150), g_themeColour);
    EXPECT_EQ(At(box, 200, kHeight - 1), g_themeColour);
    EXPECT_EQ(At(box, kWidth - 1, 0), g_themeColour) << "the top-right corner has the shadow colour";
    EXPECT_EQ(At(box, 3, 150), kWaveStripeLight);
    EXPECT_EQ(At(box, kWidth - 4, 150), kWaveStripeLight);
    EXPECT_EQ(At(box, 4, 150), StripeColour(4, 150)) << "the frame is not filled";

    // The picture, below the build text: alpha 0 keeps the stripes, 255 gives the picture, 128 blends.
    for (int y = 30; y <= picture.bottom(); ++y) {
        EXPECT_EQ(At(box, picture.left() + 5, y), StripeColour(picture.left() + 5, y));
        EXPECT_EQ(At(box, picture.left() + 30, y),
                  BlendColors(StripeColour(picture.left() + 30, y), RGB(200, 31, 60), 128));
        EXPECT_EQ(At(box, picture.left() + 55, y), RGB(200, 32, 60));
    }
}

TEST(AboutBox, WithoutAPictureTheStripesRunThrough) {
    const QImage box = Paint(QImage());
    for (int x = 150; x < 213; ++x) {
        for (int y = 30; y < 40; ++y)
            ASSERT_EQ(At(box, x, y), StripeColour(x, y)) << x << "," << y;
    }
}

TEST(AboutBox, TitleAndTextsAreDrawnWhereTheyBelong) {
    const QImage box = Paint(QImage());
    auto hasColour = [&box](const QRect& area, COLORREF colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (At(box, x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(QRect(100, 220, 163, 60), RGB(255, 255, 255))) << "the title in white";
    EXPECT_TRUE(hasColour(QRect(100, 223, 166, 60), kAboutTitleShadow)) << "its shadow";
    EXPECT_TRUE(hasColour(QRect(10, 10, 250, 18), RGB(0, 0, 0))) << "the build text";
    EXPECT_TRUE(hasColour(QRect(150, kHeight - 30, kWidth - 160, 20), RGB(0, 0, 0))) << "the notice line";
    EXPECT_FALSE(hasColour(QRect(4, 4, 5, 200), RGB(0, 0, 0))) << "left of the texts";
}

TEST(AboutBox, EnterKeepsItOpenAClickOrEscapeClosesIt) {
    for (const bool byClick : {true, false}) {
        CAboutDlg box;
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.size(), QSize(kWidth, kHeight));
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_TRUE(box.isVisible());
        if (byClick)
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(200, 150));
        else
            QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible()) << (byClick ? "click" : "Escape");
        EXPECT_EQ(box.result(), plat::kIdCancel);
    }
}

TEST(BuildText, ShowsTheStandardOffsetAndTheLocalLinkTime) {
    struct Case {
        const char* zone;
        std::int64_t linkTime;
        const char* expected;
    };
    const Case cases[] = {
        {"EST5EDT,M3.2.0,M11.1.0", 1'705'320'000, "Build: (GMT-5) 2024-01-15 07:00:00"},
        {"UTC0", 1'705'320'000, "Build: (GMT+0) 2024-01-15 12:00:00"},
        // Summer time moves the clock but not the offset shown.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1'720'000'000, "Build: (GMT+1) 2024-07-03 11:46:40"},
        // Half-hour zones show the whole hours.
        {"IST-5:30", 1'705'320'000, "Build: (GMT+5) 2024-01-15 17:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ScopedEnvironment zone("TZ", c.zone);
        tzset();
        EXPECT_EQ(FormatBuildText(c.linkTime), c.expected);
    }
}

TEST(BuildText, TheProgramsLinkTimeAndTheDatabaseVersion) {
    ScopedEnvironment zone("TZ", "UTC0");
    SetProgramLinkTime(1'705'320'000);
    EXPECT_EQ(GetBuildText(), "Build: (GMT+0) 2024-01-15 12:00:00");
    EXPECT_EQ(GetBuildYearText(), "2024");
    EXPECT_EQ(GetClientDatabaseVersion(), "V5.1.3");
}

} // namespace
