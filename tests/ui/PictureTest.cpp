/*
 * Tests three picture helpers. CMemDC is an offscreen surface tied to a rectangle of a QPainter;
 * what is drawn on it lands on the target when the CMemDC goes out of scope, and it can start
 * black or with a copy of the target. The HIMETRIC conversions are tested directly. CImage is
 * tested opening pictures from files or memory, measuring them for a paint device and drawing
 * them. The failure tests check which error leaves the previous picture in place and which
 * releases it, and the text each one leaves in LastError.
 */
#include "platform/qt/QtColor.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestData.h"
#include "tests/ui/ScreenPixel.h"
#include "ui/pictures/CImage.h"
#include "ui/pictures/CMemDC.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

COLORREF Pixel(const QImage& image, int x, int y) {
    return ScreenPixel(image, x, y);
}

// A plain RGB32 image filled with one colour, white by default, so untouched pixels have a known
// value.
QImage Canvas(int width, int height, COLORREF colour = RGB(255, 255, 255)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(plat::ToQColor(colour));
    return image;
}

// The rectangle (10, 20, 30, 15) maps surface (0, 0) to target (10, 20) and covers x 10–39 and y
// 20–34. The fill at x 35 lies past the surface width of 30 and is dropped.
TEST(CMemDC, DrawsRelativeToItsRectangleAndStartsBlack) {
    QImage target = Canvas(60, 60);
    {
        QPainter painter(&target);
        CMemDC memory(painter, QRect(10, 20, 30, 15), false);
        memory->fillRect(0, 0, 1, 1, plat::ToQColor(RGB(255, 0, 0)));
        memory->fillRect(35, 0, 10, 10, plat::ToQColor(RGB(0, 255, 0))); // beyond the surface
    }
    EXPECT_EQ(Pixel(target, 10, 20), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(target, 11, 20), RGB(0, 0, 0)) << "untouched pixels are black";
    EXPECT_EQ(Pixel(target, 39, 34), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(target, 9, 20), RGB(255, 255, 255)) << "nothing lands outside the rectangle";
    EXPECT_EQ(Pixel(target, 40, 20), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(target, 10, 35), RGB(255, 255, 255));
}

// The painter's translation of (2, 3) puts rectangle (5, 5) at target (7, 8). So target (12, 13)
// is surface (5, 5), and surface (1, 1) lands on target (8, 9).
TEST(CMemDC, CopiesTheBackgroundInWhereTheTargetCanBeRead) {
    QImage target = Canvas(40, 40);
    target.setPixel(12, 13, plat::ToQRgb(RGB(7, 8, 9)));
    {
        QPainter painter(&target);
        painter.translate(2, 3); // the rectangle is in the painter's coordinates
        CMemDC memory(painter, QRect(5, 5, 10, 10), true);
        const QImage& surface = memory.Image();
        EXPECT_EQ(Pixel(surface, 5, 5), RGB(7, 8, 9));
        EXPECT_EQ(Pixel(surface, 0, 0), RGB(255, 255, 255));
        memory->fillRect(1, 1, 1, 1, plat::ToQColor(RGB(0, 0, 255)));
    }
    EXPECT_EQ(Pixel(target, 12, 13), RGB(7, 8, 9)) << "the copied background goes back unchanged";
    EXPECT_EQ(Pixel(target, 8, 9), RGB(0, 0, 255));
}

TEST(CMemDC, BitsAreBlueGreenRedRowsTopDown) {
    QImage target = Canvas(8, 8);
    QPainter painter(&target);
    CMemDC memory(painter, QRect(0, 0, 3, 2), false);
    memory->fillRect(0, 1, 1, 1, plat::ToQColor(RGB(1, 2, 3)));
    // Ends the surface's painter so the fill is finished before the raw bits are read.
    memory.Painter().end();
    const uchar* bits = memory.GetBits();
    ASSERT_NE(bits, nullptr);
    // The second row starts one bytesPerLine after the first. RGB(1, 2, 3) is stored in the order
    // blue 3, green 2, red 1.
    const uchar* secondRow = bits + memory.Image().bytesPerLine();
    EXPECT_EQ(secondRow[0], 3);
    EXPECT_EQ(secondRow[1], 2);
    EXPECT_EQ(secondRow[2], 1);
    EXPECT_EQ(bits[0], 0) << "row 0 is the top row";
}

// HIMETRIC is 0.01 mm, so 2540 units make an inch, and pixels = units × dpi / 2540, rounded. 2553
// gives 96.49, which rounds to 96, and 2554 gives 96.53, which rounds to 97.
TEST(HimetricSize, ConvertsWithRounding) {
    EXPECT_EQ(HimetricToPixels(2540, 96), 96);
    EXPECT_EQ(HimetricToPixels(1270, 96), 48);
    EXPECT_EQ(HimetricToPixels(2553, 96), 96);
    EXPECT_EQ(HimetricToPixels(2554, 96), 97);
    EXPECT_EQ(PixelsToHimetric(96, 96), 2540);
}

struct PictureFixture {
    const char* file;
    int width;
    int height;
};

// Each format the loader reads: a red left half and a blue right half (the icon: red left half, blue
// top-right quarter, transparent bottom-right quarter), drawn stretched to twice the size.
TEST(CImage, DecodesEveryFormatFromFilesAndMemory) {
    const PictureFixture fixtures[] = {
        {"pictures/halves.jpg", 32, 16},
        {"pictures/halves.gif", 32, 16},
        {"pictures/halves.bmp", 32, 16},
        {"pictures/halves.ico", 16, 16},
    };
    for (const PictureFixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.file);
        const std::string path = TestDataPath(fixture.file);
        CImage fromFile;
        ASSERT_TRUE(fromFile.OpenFile(path)) << fromFile.LastError();
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        CImage fromMemory;
        // The same bytes go through OpenMemory, so both load paths must produce the same picture.
        ASSERT_TRUE(fromMemory.OpenMemory(bytes.constData(), static_cast<std::size_t>(bytes.size())));

        for (CImage* picture : {&fromFile, &fromMemory}) {
            QImage target = Canvas(2 * fixture.width, 2 * fixture.height);
            // A fresh QImage has about 96 dpi, so the measured size equals the file's own pixel
            // size.
            EXPECT_EQ(picture->GetSizeInPixels(&target), QSize(fixture.width, fixture.height));
            QPainter painter(&target);
            ASSERT_TRUE(picture->DrawImage(&painter, QRect(0, 0, target.width(), target.height())));
            painter.end();
            // Samples 4 pixels in from the left and right edges; the loose bounds allow for JPEG
            // colour error.
            const QColor left = target.pixelColor(4, 4);
            const QColor right = target.pixelColor(target.width() - 4, 4);
            EXPECT_GE(left.red(), 240);
            EXPECT_LE(left.blue(), 15);
            EXPECT_GE(right.blue(), 240);
            EXPECT_LE(right.red(), 15);
            // Only the icon is square, and only it has a transparent quarter, through which the
            // white canvas must show.
            if (fixture.width == fixture.height) {
                EXPECT_EQ(Pixel(target, target.width() - 4, target.height() - 4), RGB(255, 255, 255))
                    << "the icon's transparent quarter shows the target";
            }
        }
    }
}

// Measures the picture for each device's resolution. 11811 dots per metre (300 dpi) turns 2540 ×
// 1270 HIMETRIC into 300 × 150 pixels. A null device, or a freed picture, measures 0 × 0.
TEST(CImage, SizeFollowsTheDeviceResolution) {
    // A 96 x 48 picture measures 2540 x 1270 HIMETRIC.
    QImage source = Canvas(96, 48);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(source.save(&buffer, "BMP"));
    CImage picture;
    ASSERT_TRUE(picture.OpenMemory(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    EXPECT_EQ(picture.HimetricSize(), QSize(2540, 1270));
    QImage screen = Canvas(1, 1);
    QImage printer = Canvas(1, 1);
    printer.setDotsPerMeterX(11811); // 300 dpi
    printer.setDotsPerMeterY(11811);
    EXPECT_EQ(picture.GetSizeInPixels(&screen), QSize(96, 48));
    EXPECT_EQ(picture.GetSizeInPixels(&printer), QSize(300, 150));
    EXPECT_EQ(picture.GetSizeInPixels(static_cast<const QPaintDevice*>(nullptr)), QSize(0, 0));
    picture.FreePicture();
    EXPECT_EQ(picture.GetSizeInPixels(&screen), QSize(0, 0));
}

class CImageFailures : public ::testing::Test {
protected:
    void LoadGood() {
        ASSERT_TRUE(picture.OpenFile(TestDataPath("pictures/halves.bmp")));
        ASSERT_TRUE(picture.HasPicture());
    }

    // Draws onto a small throwaway canvas and reports only whether DrawImage succeeded.
    bool Draws() {
        QImage target = Canvas(4, 4);
        QPainter painter(&target);
        return picture.DrawImage(&painter, QRect(0, 0, 4, 4));
    }

    CImage picture;
};

// A null pointer or a zero size is refused before anything is released, so the old picture still
// draws.
TEST_F(CImageFailures, MissingOrEmptyBytesKeepThePreviousPicture) {
    LoadGood();
    EXPECT_FALSE(picture.OpenMemory(nullptr, 10));
    EXPECT_EQ(picture.LastError(), "[CImage::OpenMemory] pImageData értéke NULL.");
    const char byte = 'x';
    EXPECT_FALSE(picture.OpenMemory(&byte, 0));
    EXPECT_EQ(picture.LastError(), "[CImage::OpenMemory] dwImageDataSize értéke nulla.");
    EXPECT_TRUE(Draws());
}

// Once the bytes are handed to the decoder, the old picture is released first. A failed decode
// therefore leaves no picture, and drawing then reports that none is loaded.
TEST_F(CImageFailures, AnUndecodablePictureIsRefusedAfterTheOldOneWasReleased) {
    LoadGood();
    QFile file(QString::fromStdString(TestDataPath("pictures/broken.jpg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray broken = file.readAll();
    EXPECT_FALSE(picture.OpenMemory(broken.constData(), static_cast<std::size_t>(broken.size())));
    EXPECT_EQ(picture.LastError(), "[CImage::OpenMemory] A kép nem tölthető be.");
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_FALSE(Draws());
    EXPECT_EQ(picture.LastError(), "[Cimage::DrawImage] Nincs betöltve kép (gpPicture == NULL).");

    // Formats outside the loader's set are not handed to any decoder.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Canvas(4, 4).save(&buffer, "PNG");
    // Bytes in a format outside the loader's set are refused, even though they form a valid image.
    EXPECT_FALSE(picture.OpenMemory(png.constData(), static_cast<std::size_t>(png.size())));
}

TEST_F(CImageFailures, FileErrorsNameThePath) {
    TemporaryDirectory folder;
    const std::string missing = folder.FilePath("nincs.jpg");
    const std::string empty = folder.FilePath("üres.jpg");
    // Creates a zero-byte file.
    std::ofstream(empty).close();
    const std::string broken = TestDataPath("pictures/broken.jpg");

    // A missing file, a directory and an empty file all fail before decoding, so the loaded
    // picture survives them. Only the undecodable file releases it.
    LoadGood();
    EXPECT_FALSE(picture.OpenFile(missing));
    EXPECT_EQ(picture.LastError(), "[CImage::OpenFile] Az fájl nem nyitható meg (\"" + missing + "\").");
    EXPECT_FALSE(picture.OpenFile(folder.Path()));
    EXPECT_FALSE(picture.OpenFile(empty));
    EXPECT_EQ(picture.LastError(), "[CImage::OpenFile] Az fájl üres (\"" + empty + "\").");
    EXPECT_TRUE(picture.HasPicture()) << "nothing was decoded yet";
    EXPECT_FALSE(picture.OpenFile(broken));
    EXPECT_EQ(picture.LastError(), "[CImage::OpenFile] A kép nem tölthető be (\"" + broken + "\").");
    EXPECT_FALSE(picture.HasPicture());
}

TEST_F(CImageFailures, DrawingNeedsAnActiveDeviceContext) {
    LoadGood();
    EXPECT_FALSE(picture.DrawImage(nullptr, QRect(0, 0, 4, 4)));
    EXPECT_EQ(picture.LastError(), "[Cimage::DrawImage] Érvénytelen DeviceContext (pDC == NULL).");
    // A painter that never began on a device is passed as non-null but inactive, and gives a
    // different error from the null case.
    QPainter inactive;
    EXPECT_FALSE(picture.DrawImage(&inactive, QRect(0, 0, 4, 4)));
    EXPECT_EQ(picture.LastError(), "[Cimage::DrawImage] Kirajzolás sikertelen (gpPicture->Render()).");
}

} // namespace
