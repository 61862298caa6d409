#include "guest/printing/CDefaultPrinterTarget.h"
#include "guest/printing/CTicketLayoutFrame.h"
#include "guest/printing/CTicketPrintTexts.h"
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/MachineSlipLayouts.h"
#include "guest/printing/TicketCodeBlock.h"
#include "guest/printing/TicketLayouts.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/guest/PrintRecordText.h"
#include "tests/guest/PrintTestTargets.h"
#include "ui/pictures/CBitmapHolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include <QPrinterInfo>

namespace {

const SYSTEMTIME kPrintTime{2024, 3, 6, 30, 12, 5, 9, 0};

CTicketPrintTexts PlainTexts() {
    return CTicketPrintTexts("Pénztár 1", "Korvanta Parkoló", "Budapest", "Tel: 1234", "HUF", nullptr,
                             kCodeKindCode128C);
}

TEST(TicketPrinter, JobOpensOnTheTargetKeepsThePageAndEndsOnce) {
    RecordingPrintTarget target(72, 200, 8);
    CTicketPrinter printer;
    EXPECT_FALSE(printer.IsPrinting());
    ASSERT_TRUE(printer.BeginJob("ParkingBlock"));
    EXPECT_EQ(target.JobNames(), std::vector<std::string>{"ParkingBlock"});
    EXPECT_EQ(printer.DeviceName(), "recording");
    EXPECT_EQ(printer.PageWidthPixels(), 576);
    EXPECT_EQ(printer.PageHeightPixels(), 1600);
    EXPECT_EQ(printer.PageWidthMm(), 72);
    EXPECT_EQ(printer.PageHeightMm(), 200);
    EXPECT_FLOAT_EQ(printer.HorizontalPixelsPerMm(), 8.0f);
    EXPECT_FLOAT_EQ(printer.VerticalPixelsPerMm(), 8.0f);

    EXPECT_FALSE(printer.BeginJob("Second")); // one job at a time
    EXPECT_EQ(target.JobNames().size(), 1u);

    printer.EndJob();
    EXPECT_FALSE(printer.IsPrinting());
    EXPECT_TRUE(target.Records().front().finished);
    EXPECT_EQ(printer.PageWidthMm(), 0);
    printer.EndJob(); // idle: nothing happens
    ASSERT_TRUE(printer.BeginJob("Again"));
}

TEST(TicketPrinter, NoPrinterFailsTellsTheOperatorAndLayoutsDrawNothing) {
    plat::ScriptedMessageBox messages;
    NoPrinterTarget target;
    CTicketPrinter printer;
    EXPECT_FALSE(printer.BeginJob("PurgeBlock"));
    EXPECT_FALSE(printer.IsPrinting());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, kNoPrinterMessage);
    EXPECT_EQ(messages.Shown()[0].icon, plat::MessageIcon::Warning);

    // The callers go on to their layouts only after a job opened; a printer without one draws nothing.
    EXPECT_EQ(PrintCoinTubeRefillSlip(&printer, PlainTexts(), 1, "a", "b", kPrintTime, {}), 0);
    EXPECT_EQ(PrintGuestTicket(nullptr, PlainTexts(), {}, "1", "x", 1.0f, kPrintTime, {}), 0);
}

// The program's own target on a machine whose print system has no printer: the test environment
// points the print client at a socket that does not exist.
TEST(TicketPrinter, DefaultPrinterMissingFailsWithTheOperatorsMessage) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer; nothing is sent to it";
    plat::ScriptedMessageBox messages;
    CTicketPrinter printer;
    EXPECT_FALSE(printer.BeginJob("Ticket"));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, kNoPrinterMessage);
}

TEST(TicketPrinter, RectangleInMillimetresIsTruncatedToPixels) {
    RecordingPrintTarget target(100, 100, 11.8f);
    CTicketPrinter printer;
    ASSERT_TRUE(printer.BeginJob("BonusStickerReferenceGrid"));
    DrawRectMm(printer, 9.85f, 10.0f, 45.7f, 21.5f);
    printer.EndJob();
    // 9.85 * 11.8 = 116.23, 10 * 11.8 = 118, 55.55 * 11.8 = 655.49, 31.5 * 11.8 = 371.7
    EXPECT_EQ(RecordLines(target.Records().front(), 1.0f, 1.0f),
              (std::vector<std::string>{"line 116,118 655,118", "line 655,118 655,371",
                                        "line 655,371 116,371", "line 116,371 116,118"}));
}

TEST(TicketLayoutFrame, UnitFontsEdgesAndMarginFollowTheLayoutWidth) {
    RecordingPrintTarget target(72, 200, 8);
    CTicketPrinter printer;
    ASSERT_TRUE(printer.BeginJob("Ticket"));
    // Width 0 with left 0 on a 72 mm page: the whole page, u = 8 * 72 / 60 = 9.6 pixels.
    CTicketLayoutFrame roll(printer, {0, 0, 0, false});
    EXPECT_FLOAT_EQ(roll.WidthMm(), 72);
    EXPECT_FLOAT_EQ(roll.Unit(), 9.6f);
    EXPECT_EQ(roll.textFont.Spec(), (PrintFontSpec{"Lucida Console", 28, false}));
    EXPECT_EQ(roll.boldFont.Spec(), (PrintFontSpec{"Lucida Console", 28, true}));
    EXPECT_EQ(roll.titleFont.Spec(), (PrintFontSpec{"Lucida Console", 57, true}));
    EXPECT_EQ(roll.smallFont.Spec(), (PrintFontSpec{"Lucida Console", 24, false}));
    EXPECT_EQ(roll.footerFont.Spec(), (PrintFontSpec{"Lucida Console", 19, true}));
    EXPECT_EQ(roll.RightEdge(), 576);
    EXPECT_EQ(roll.Margin(), 48);
    EXPECT_EQ(roll.CentreX(), 288);
    EXPECT_EQ(roll.Y(), 48);

    // Width 0 with a left offset narrows from both sides; a given width is kept.
    CTicketLayoutFrame inset(printer, {0, 6.3f, 2.5f, false});
    EXPECT_FLOAT_EQ(inset.WidthMm(), 59.4f);
    EXPECT_EQ(inset.LeftEdge(), 50);
    EXPECT_EQ(inset.TopEdge(), 20);
    EXPECT_EQ(inset.RightEdge(), 525);
    EXPECT_EQ(inset.Y(), 20 + static_cast<int>(5 * 8 * 59.4f / 60));
    CTicketLayoutFrame block(printer, {40, 10, 0, true}, 3.0f);
    EXPECT_FLOAT_EQ(block.WidthMm(), 40);
    EXPECT_EQ(block.Margin(), 16); // 3u of a 40 mm layout
    EXPECT_EQ(block.CentreX(), 240);
}

TEST(TicketLayoutFrame, RollLayoutsKeepTheRollsWidthOnAnyPage) {
    struct Case {
        const char* name;
        float pageWidthMm;
        TicketPlacement placement;
        PageFit fit;
        float widthMm;
        int leftEdge; // at 4 pixels per millimetre
    };
    const Case cases[] = {
        {"whole width of an A4 page", 210, {0, 0, 0, false}, PageFit::Roll, 80, 0},
        {"whole width of a 58 mm roll", 58, {0, 0, 0, false}, PageFit::Roll, 58, 0},
        {"framed block on A4", 210, {80, 65, 10, true}, PageFit::Roll, 80, 260},
        {"framed block on an 80 mm roll moves left", 80, {80, 65, 10, true}, PageFit::Roll, 80, 0},
        {"framed block on a 72 mm roll narrows", 72, {80, 0, 0, true}, PageFit::Roll, 72, 0},
        {"a sticker stands where its sheet puts it", 210, {0, 5, 0, false}, PageFit::AsGiven, 200, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrintTarget target(c.pageWidthMm, 297, 4);
        CTicketPrinter printer;
        ASSERT_TRUE(printer.BeginJob("Ticket"));
        CTicketLayoutFrame frame(printer, c.placement, 5.0f, c.fit);
        EXPECT_FLOAT_EQ(frame.WidthMm(), c.widthMm);
        EXPECT_EQ(frame.LeftEdge(), c.leftEdge);
        EXPECT_LE(frame.RightEdge(), printer.PageWidthPixels());
    }
}

TEST(TicketLayoutFrame, LinesThatWouldPassThePageEndGoOnANewPage) {
    // A 60 mm wide page 40 mm high at 10 pixels per millimetre: u = 10, margin 50, a text line 45.
    RecordingPrintTarget target(60, 40, 10);
    CTicketPrinter printer;
    ASSERT_TRUE(printer.BeginJob("ParkingBlock"));
    CTicketLayoutFrame frame(printer, {0, 0, 0, true});
    for (int line = 1; line <= 12; ++line)
        frame.Line("Sor " + std::to_string(line), &frame.textFont, 1.0f);
    // 13 characters of 18 pixels fit: the amount moves to a line of its own.
    frame.WrappedLine("Fizetendő:@1500 HUF", &frame.boldFont, 250, 1.0f, 1.0f);
    const int height = frame.Close(UnframedEnds::CornerMarks);
    printer.EndJob();

    const PrintRecord& record = target.Records().front();
    int pages = 1;
    int outlines = 0;
    std::vector<std::string> texts;
    for (const PrintRecordEntry& entry : record.entries) {
        if (entry.kind == PrintRecordEntry::Kind::PageBreak)
            ++pages;
        if (entry.kind == PrintRecordEntry::Kind::Line && entry.top == entry.bottom && entry.left == 0)
            ++outlines; // the top edge of a page's piece
        if (entry.kind != PrintRecordEntry::Kind::Text)
            continue;
        texts.push_back(entry.text);
        EXPECT_GE(entry.top, 50) << entry.text;
        EXPECT_LE(entry.bottom, 400 - 50) << entry.text; // one margin stays free at the end
    }
    EXPECT_EQ(pages, 2);        // seven lines to a page
    EXPECT_EQ(outlines, pages); // each page's piece outlined on its own
    const std::vector<std::string> expected = {"Sor 1",  "Sor 2",  "Sor 3",      "Sor 4",   "Sor 5",
                                               "Sor 6",  "Sor 7",  "Sor 8",      "Sor 9",   "Sor 10",
                                               "Sor 11", "Sor 12", "Fizetendő:", "1500 HUF"};
    EXPECT_EQ(texts, expected);
    EXPECT_GT(height, 0) << "measured on the last page";
}

// A code and its text go whole onto one page: a block that would pass the page's end starts a new
// page, one that fits stays, and one taller than a page turns it at most once and is cut there.
TEST(TicketLayoutFrame, ACodeBlockGoesWholeOntoOnePageAndTurnsItAtMostOnce) {
    struct Case {
        const char* name;
        int codeKind;
        const char* code;
        const char* printedText; // its pieces, as drawn
        float pageHeightMm;
        float topMm;
        int pageBreaks;
        int codeTop;
    };
    // A 60 mm wide page at 10 pixels per millimetre: u = 10, margin 50, a bar code 250 high with its
    // text (30 high) centred on the bars' lower edge, a QR code's square 480 wide advancing 505.
    const Case cases[] = {
        {"Code 128 near the page end", kCodeKindCode128C, "0000000042", "0000000042", 80, 50, 1, 50},
        {"Code 39 near the page end", kCodeKindCode39, "42", "42", 80, 50, 1, 50},
        {"QR code near the page end", kCodeKindQrCode, "JEGY_42", "JEGY42", 80, 20, 1, 50},
        {"Code 128 that fits above the margin", kCodeKindCode128C, "0000000042", "0000000042", 80, 40, 0,
         450},
        {"QR code that fits", kCodeKindQrCode, "JEGY_42", "JEGY42", 80, 10, 0, 150},
        {"Code 128 taller than the page, at its top", kCodeKindCode128C, "0000000042", "0000000042", 25, 0, 0,
         50},
        {"Code 128 taller than the page, lower down", kCodeKindCode128C, "0000000042", "0000000042", 25, 10,
         1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrintTarget target(60, c.pageHeightMm, 10);
        CTicketPrinter printer;
        ASSERT_TRUE(printer.BeginJob("Ticket"));
        CTicketLayoutFrame frame(printer, {0, 0, c.topMm, false});
        DrawTicketCodeBlock(frame, c.codeKind, c.code, CodeBlockStyle::Ticket);
        printer.EndJob();

        const int pageEnd = static_cast<int>(c.pageHeightMm * 10) - frame.Margin();
        int pageBreaks = 0;
        int codeTop = pageEnd;
        int blockBottom = 0;
        std::string text;
        for (const PrintRecordEntry& entry : target.Records().front().entries) {
            if (entry.kind == PrintRecordEntry::Kind::PageBreak) {
                ++pageBreaks;
                continue;
            }
            codeTop = std::min(codeTop, entry.top);
            blockBottom = std::max(blockBottom, entry.bottom);
            if (entry.kind == PrintRecordEntry::Kind::Text)
                text += entry.text;
        }
        EXPECT_EQ(pageBreaks, c.pageBreaks);
        EXPECT_EQ(codeTop, c.codeTop);
        EXPECT_EQ(text, c.printedText);
        if (c.pageHeightMm > 25) {
            EXPECT_LE(blockBottom, pageEnd) << "the code text too, above one margin at the page's end";
        }
    }
}

TEST(TicketLayoutFrame, LogoScalesToSeventyPercentAndEmptyBitmapsScaleByOne) {
    CBitmapHolder empty;
    empty.SetScale(0.25f);
    empty.ScaleToWidth(300);
    EXPECT_FLOAT_EQ(empty.Scale(), 1.0f);

    CBitmapHolder logo;
    ASSERT_TRUE(logo.Load("IDC_TICKET_LOGO")); // 240 x 64
    RecordingPrintTarget target(60, 200, 10);
    CTicketPrinter printer;
    ASSERT_TRUE(printer.BeginJob("AccountBlock"));
    CTicketLayoutFrame frame(printer, {});
    frame.LogoBlock(&logo);
    EXPECT_FLOAT_EQ(logo.Scale(), 1.75f);
    EXPECT_EQ(logo.ScaledWidth(), 420);
    EXPECT_EQ(logo.ScaledHeight(), 112);
    EXPECT_EQ(frame.Y(), 50 + 134);
    frame.LogoBlock(&empty); // not drawn: the lines stay where they were
    EXPECT_EQ(frame.Y(), 50 + 134);
    printer.EndJob();
    EXPECT_EQ(RecordLines(target.Records().front(), 10, 10), std::vector<std::string>{"logo 9 5 42x11.2"});
}

} // namespace
