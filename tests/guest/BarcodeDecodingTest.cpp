// Every kind of code drawn into a picture and read back by an independent reader (zbarimg).
#include "guest/barcodes/Code128.h"
#include "guest/barcodes/Code39.h"
#include "guest/barcodes/QrCodeRenderer.h"
#include "guest/printing/CPainterPrintSurface.h"
#include "tests/guest/BarcodeReader.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QImage>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Printer-like sizes: a 60 mm box at 8 pixels per millimetre.
constexpr int kBoxWidth = 480;
constexpr int kMargin = 40;

std::vector<std::string> DrawAndRead(int width, int height, const std::function<void(IPrintSurface&)>& draw) {
    QImage picture(width + 2 * kMargin, height + 2 * kMargin, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        auto surface = CPainterPrintSurface::BeginOnImage(picture, 8.0f);
        draw(*surface);
        surface->Finish();
    }
    return ReadBarcodes(picture);
}

std::string TenDigits(std::uint32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%010u", number);
    return text;
}

TEST(BarcodeDecoding, Code128ReadsBackAsTheTenDigitNumber) {
    std::vector<std::uint32_t> numbers = {0, 1, 42, 99, 1234567890, 2147483648u, 4294967295u};
    // Every pair value in some place: the first pair k, then the pairs 4k to 4k + 3.
    for (std::uint32_t k = 0; k < 25; ++k)
        numbers.push_back(k * 100000000u + (4 * k) * 1000000u + (4 * k + 1) * 10000u + (4 * k + 2) * 100u +
                          (4 * k + 3));
    for (const std::uint32_t number : numbers) {
        SCOPED_TRACE(number);
        const auto read = DrawAndRead(kBoxWidth, 200, [&](IPrintSurface& surface) {
            DrawCode128C(surface, kMargin, kMargin, kBoxWidth, 200, number, kBlack, kWhite);
        });
        EXPECT_EQ(read, std::vector<std::string>{TenDigits(number)});
    }
}

TEST(BarcodeDecoding, Code39ReadsBackAsItsFullAsciiPairs) {
    // The reader does not turn full-ASCII pairs back into characters, so each case gives the Code 39
    // characters the standard table assigns: one class of the table per case.
    const struct {
        std::string text;
        std::string read;
    } cases[] = {
        {"0012345678", "0012345678"},                        // digits
        {"KORVANTA", "KORVANTA"},                            // capitals
        {"A-1.B 2", "A-1.B 2"},                              // space, '-' and '.'
        {"\x01\x02\x1A", "$A$B$Z"},                          // control characters 1-26
        {std::string("\0\x1B\x1F", 3), "%U%A%E"},            // NUL and 27-31
        {";<=>?@", "%F%G%H%I%J%V"},                          // 59-64
        {"[\\]^_`", "%K%L%M%N%O%W"},                         // 91-96
        {"{|}~\x7F", "%P%Q%R%S%T"},                          // 123-127
        {"!\"#$%&'()*+,/:", "/A/B/C/D/E/F/G/H/I/J/K/L/O/Z"}, // punctuation
        {"korvanta", "+K+O+R+V+A+N+T+A"},                    // small letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        const int module = 3;
        const auto read = DrawAndRead(Code39Width(module, c.text), 150, [&](IPrintSurface& surface) {
            DrawCode39(surface, kMargin, kMargin, module, 150, c.text, kBlack, kWhite);
        });
        EXPECT_EQ(read, std::vector<std::string>{c.read});
    }
}

TEST(BarcodeDecoding, QrCodeReadsBackAsItsText) {
    // A long text stays in ASCII: in bytes beyond it the reader guesses a character set (it takes long
    // UTF-8 texts for Shift JIS), while the symbol holds the text's UTF-8 bytes as they are.
    std::string longText;
    for (int i = 0; i < 20; ++i)
        longText += "Jegy_" + std::to_string(1000000000 + i) + "_belepo_";
    const std::string cases[] = {
        "0000000000",  "4294967295", // the longest code a ticket carries
        "ABC_DEF_123", "Jegy_Árvíztűrő tükörfúrógép_2024-03-30",
        longText,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const auto read = DrawAndRead(kBoxWidth, kBoxWidth, [&](IPrintSurface& surface) {
            EXPECT_TRUE(DrawQrCode(surface, kMargin, kMargin, kBoxWidth, text, kBlack, kWhite));
        });
        EXPECT_EQ(read, std::vector<std::string>{text});
    }
}

} // namespace
