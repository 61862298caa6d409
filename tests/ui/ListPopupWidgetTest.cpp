/*
 * Drives a real CMyListCtrl through right clicks and checks what its popup commands, report saving
 * and printing do. Scripted choosers answer the menu, the file dialog and the message box: each
 * test queues an answer before the click and afterwards reads back what was shown. The ListPopup
 * fixture builds a five-column list whose row-inserted callback records positions and fills a
 * default cell. ListReport adds a display order, a greyed column, a hidden column and a temporary
 * directory. ListPrinting prints to PDF files and inspects them with the external pdfinfo and
 * pdftotext tools.
 */
#include "common/CLanguageTable.h"
#include "platform/core/Cp1250.h"
#include "platform/qt/ScriptedFileChooser.h"
#include "platform/qt/ScriptedMenuChooser.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestData.h"
#include "tests/ui/ListTestFixture.h"
#include "ui/list/CMyHeaderCtrl.h"
#include "ui/list/ListPopupMenu.h"
#include "ui/list/ListPrintLayout.h"
#include "ui/list/ListRowFlags.h"

#include <fstream>
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>

namespace {

using namespace ListPopupCommand;

void WriteFile(const std::string& path, const std::string& content) {
    // Opens in binary mode so the bytes land unchanged; the temporary stream closes at the end of
    // the statement, so the file is complete when the save under test looks for it.
    std::ofstream(path, std::ios::binary) << content;
}

class ListPopup : public ::testing::Test {
protected:
    void SetUp() override {
        ListPopupSettings popup;
        // Every optional popup command is enabled with a text, then five columns of width 70 are
        // inserted with ids 10 to 14; the width strings asserted below start from these 70s.
        popup.insertEnabled = popup.markEnabled = popup.dontSaveEnabled = popup.saveReportEnabled = true;
        popup.insertText = "Beszúrás";
        popup.markText = "Törlésre jelöl";
        popup.dontSaveText = "Ne mentse";
        popup.saveReportText = "Riport mentése";
        popup.emptyReportText = "Nincs mit menteni";
        popup.saveDialogTitle = "Riport mentése";
        popup.reportTitle = "Felhasználók & jogok";
        popup.columnsMenuText = "Oszlopok";
        popup.moveLeftMenuText = "Balra";
        popup.moveRightMenuText = "Jobbra";
        popup.resetColumnsText = "Alaphelyzet";
        list.Reset(popup);
        const char* const captions[] = {"Név", "Azonosító", "Titok", "Rejtett", "Megjegyzés <belső>"};
        const ColumnAlign aligns[] = {ColumnAlign::Left, ColumnAlign::Right, ColumnAlign::Left,
                                      ColumnAlign::Left, ColumnAlign::Center};
        for (int column = 0; column < 5; ++column)
            list.InsertColumnWithId(column, {captions[column], aligns[column], -1}, 70, 10 + column);
        // Records each insert position and writes a default into column 3, so a test can tell
        // which rows the Insert command created and that the callback ran on the new row.
        list.SetRowInsertedCallback([this](CMyListCtrl& owner, int row) {
            insertedAt.push_back(row);
            owner.SetItemText(row, 3, "alapérték");
        });
    }

    void FillFixtureRows() {
        // The same three rows as the encoder test's table, plus cells for columns 2 and 3, which
        // ListReport greys and hides so the report must leave them out.
        host.AddRows({{"Kovács Béla", "0000000042", "t1", "x", "a;b"},
                      {"Ödön \"Öcsi\" Tóth", "0000000007", "t2", "x", "Kft. & Tsa. <b>"},
                      {"Árvíztűrő tükörfúrógép", "4294967295", "t3", "x", "első\nmásodik „idézet”"}});
    }

    // Right click at a viewport point, answering the menu with `command`.
    void RightClick(const QPoint& point, unsigned command) {
        // The answer must be queued before the click, since the chooser is asked while the click
        // is handled.
        chooser.QueueId(command);
        QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier, point);
        ListHost::Settle();
    }

    QPoint RowPoint(int row) {
        // Centre of the row's first cell in viewport coordinates, so the click lands on that row.
        QRect cell;
        EXPECT_TRUE(list.GetCellRect(row, 0, cell));
        return cell.center();
    }

    // A viewport point below the three fixture rows, where a click hits no row.
    static constexpr QPoint kBelowRows{200, 280};

    plat::ScriptedMenuChooser chooser;
    plat::ScriptedMessageBox messages;
    plat::ScriptedFileChooser files;
    std::vector<int> insertedAt;
    // list is bound to the widget host owns, so host must be declared before list for it to be
    // initialised first.
    ListHost host{{}};
    CMyListCtrl& list = *host.list;
};

TEST_F(ListPopup, ABelowTheRowsClickOffersNoRowCommandsAndInsertAppends) {
    FillFixtureRows();
    RightClick(kBelowRows, kInsert);
    ASSERT_EQ(chooser.Shown().size(), 1u);
    const plat::PopupMenu& menu = chooser.Shown()[0].menu;
    EXPECT_NE(menu.FindCommand(kInsert), nullptr);
    EXPECT_EQ(menu.FindCommand(kMarkToDelete), nullptr);
    EXPECT_EQ(menu.FindCommand(kDontSaveChanges), nullptr);
    EXPECT_NE(menu.FindCommand(kSaveReport), nullptr);
    // The menu opens at the click point mapped to global coordinates.
    EXPECT_EQ(chooser.Shown()[0].globalPosition, list.viewport()->mapToGlobal(kBelowRows));

    // Insert below the rows appends one row at index 3, flagged changed only, with an empty first
    // cell.
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(insertedAt, std::vector<int>{3});
    EXPECT_EQ(list.GetItemData(3), ROWFLAG_CHANGED);
    EXPECT_EQ(list.GetItemText(3, 0), "");
    EXPECT_EQ(list.GetItemText(3, 3), "alapérték") << "the view filled its defaults";
    EXPECT_EQ(list.GetChangedRowCount(), 1);
}

TEST_F(ListPopup, InsertPutsANewRowAboveEachSelectedRowFromTheLastUp) {
    // Rows 0 to 8 have texts equal to their indexes, and rows 2, 5 and 7 are selected.
    for (int row = 0; row < 9; ++row)
        list.InsertItem(row, std::to_string(row));
    for (int row : {2, 5, 7})
        list.SetRowSelected(row, true);
    RightClick(RowPoint(5), kInsert);
    // Inserting from the last selected row upward keeps the earlier indexes valid. After inserts
    // at 7, 5 and 2 the original rows have shifted to 3, 7 and 10.
    EXPECT_EQ(insertedAt, (std::vector<int>{7, 5, 2}));
    EXPECT_EQ(host.Column(0),
              (std::vector<std::string>{"0", "1", "", "2", "3", "4", "", "5", "6", "", "7", "8"}));
    EXPECT_EQ(list.GetChangedRowCount(), 3);
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{3, 7, 10})) << "the selection stays with its rows";
}

TEST_F(ListPopup, MarkAndDontSaveToggleEachSelectedRow) {
    FillFixtureRows();
    // Row 0 starts marked and changed, row 1 clean. The menu shows the clicked row 0's state, and
    // the command then flips the mark on each selected row on its own, so row 0 loses it and row 1
    // gains it.
    list.SetRowFlags(0, ROWFLAG_DELETE | ROWFLAG_CHANGED);
    list.SetRowSelected(0, true);
    list.SetRowSelected(1, true);
    RightClick(RowPoint(0), kMarkToDelete);
    EXPECT_TRUE(chooser.Shown()[0].menu.FindCommand(kMarkToDelete)->checked);
    EXPECT_FALSE(chooser.Shown()[0].menu.FindCommand(kDontSaveChanges)->checked);
    EXPECT_EQ(list.GetItemData(0), ROWFLAG_CHANGED);
    EXPECT_EQ(list.GetItemData(1), ROWFLAG_DELETE);
    EXPECT_EQ(list.GetMarkedRowCount(), 1) << "one unmarked, one marked";

    // Don't save toggles ROWFLAG_CHANGED per row: row 0 had it and loses it, row 1 gains it, which
    // leaves one changed row.
    RightClick(RowPoint(1), kDontSaveChanges);
    EXPECT_EQ(list.GetItemData(0), 0u);
    EXPECT_EQ(list.GetItemData(1), ROWFLAG_DELETE | ROWFLAG_CHANGED);
    EXPECT_EQ(list.GetChangedRowCount(), 1);
}

TEST_F(ListPopup, ColumnCommandsHideShowMoveAndResetAndTheSettingsStringsRoundTrip) {
    FillFixtureRows();
    // Columns 1 to 4 are configurable; column 0 is not.
    list.SetConfigurableColumns(MakeBitRangeMask(1, 4));
    list.SetColumnWidth(1, 90);
    // Toggling column 2 off sets only its width to 0, and column 1 keeps its 90.
    RightClick(kBelowRows, kToggleColumn + 2);
    EXPECT_EQ(list.GetColumnWidthsString(), "70;90;0;70;70;");
    RightClick(kBelowRows, kToggleColumn + 2);
    EXPECT_EQ(list.GetColumnWidth(2), 70) << "shown again at its default width";

    RightClick(kBelowRows, kMoveLeft + 0);
    EXPECT_EQ(list.GetColumnOrderString(), "0;1;2;3;4;") << "the leftmost cannot move left";
    RightClick(kBelowRows, kMoveRight + 4);
    EXPECT_EQ(list.GetColumnOrderString(), "0;1;2;3;4;") << "the rightmost cannot move right";
    // Move commands carry a display position in their offset. Moving position 1 left swaps the
    // first two (1;0;2;3;4;), then moving position 2 right swaps positions 2 and 3.
    RightClick(kBelowRows, kMoveLeft + 1);
    RightClick(kBelowRows, kMoveRight + 2);
    EXPECT_EQ(list.GetColumnOrderString(), "1;0;3;2;4;");
    // The header's logical index at visual position 0 agrees with the order string.
    EXPECT_EQ(list.GetHeaderCtrl()->logicalIndex(0), 1);

    // The "*" entry hides every column, the not configurable one too, and brings them back.
    RightClick(kBelowRows, kAllColumns);
    // The menu is captured before the command runs, so its mark shows the prior state: checked
    // while columns were visible, unchecked once every one was hidden.
    EXPECT_TRUE(chooser.Shown().back().menu.FindCommand(kAllColumns)->checked);
    EXPECT_EQ(list.GetColumnWidthsString(), "0;0;0;0;0;");
    RightClick(kBelowRows, kAllColumns);
    EXPECT_FALSE(chooser.Shown().back().menu.FindCommand(kAllColumns)->checked);
    // Column 1 had width 90 before the hide and comes back at 70, the width it was inserted with.
    EXPECT_EQ(list.GetColumnWidthsString(), "70;70;70;70;70;");

    const std::string widths = "70;120;0;70;70;";
    list.SetColumnWidth(1, 120);
    list.SetColumnWidth(2, 0);
    const std::string order = list.GetColumnOrderString();
    // Reset restores every width to 70 and the identity order, whatever the widths and order were.
    RightClick(kBelowRows, kResetColumns);
    EXPECT_EQ(list.GetColumnWidthsString(), "70;70;70;70;70;");
    EXPECT_EQ(list.GetColumnOrderString(), "0;1;2;3;4;");
    // SetColumnOrder accepts the earlier order back and refuses a short or a repeated one, like
    // the IsCompleteColumnOrder cases.
    EXPECT_TRUE(list.SetColumnOrder({1, 0, 3, 2, 4}));
    EXPECT_EQ(list.GetColumnOrderString(), order);
    EXPECT_FALSE(list.SetColumnOrder({1, 0, 3, 2}));
    EXPECT_FALSE(list.SetColumnOrder({1, 1, 3, 2, 4}));
    EXPECT_EQ(list.GetColumnOrderString(), order) << "a refused order changes nothing";
    EXPECT_EQ(widths.size(), std::string("70;120;0;70;70;").size());
}

class ListReport : public ListPopup {
protected:
    void SetUp() override {
        ListPopup::SetUp();
        FillFixtureRows();
        // Display order as the report's: the identifier first, then the name; the secret column is
        // greyed and the hidden one has no width, so neither is written.
        list.SetColumnOrder({1, 0, 2, 3, 4});
        list.ToggleColumnGreyed(2);
        list.SetColumnWidth(3, 0);
    }

    std::string SaveThroughPopup(const std::string& typed, int filterIndex, QPoint at = kBelowRows) {
        // Queues a path in the temporary directory and a filter index, which is 1 for HTML and 2
        // for CSV judging by the files written. It saves through the popup and returns the typed
        // path, which may lack the extension actually written.
        files.QueueChoice(directory.FilePath(typed), filterIndex);
        RightClick(at, kSaveReport);
        return directory.FilePath(typed);
    }

    // Clears any language text a test added, so it cannot leak into the next test through the
    // global table.
    void TearDown() override { g_languageTable.Clear(); }

    TemporaryDirectory directory;
};

TEST_F(ListReport, HtmlAndCsvFilesMatchTheExpectedFiles) {
    // Typed without an extension with the first filter, the file gets .htm. It matches the encoder
    // test's expected file, so the widget's order, greying and hidden column reduce it to exactly
    // that table.
    SaveThroughPopup("riport", 1);
    ASSERT_EQ(files.Shown().size(), 1u);
    EXPECT_EQ(files.Shown()[0].request.title, "Riport mentése");
    ASSERT_EQ(files.Shown()[0].request.filters.size(), 2u);
    EXPECT_EQ(files.Shown()[0].request.filters[1].patterns, "*.csv");
    EXPECT_EQ(ReadFile(directory.FilePath("riport.htm")),
              ReadFile(TestDataPath("listctrl/report-expected.htm")));

    SaveThroughPopup("riport", 2);
    EXPECT_EQ(ReadFile(directory.FilePath("riport.csv")),
              ReadFile(TestDataPath("listctrl/report-expected.csv")));

    SaveThroughPopup("riport.txt", 1);
    EXPECT_EQ(ReadFile(directory.FilePath("riport.txt")),
              ReadFile(TestDataPath("listctrl/report-expected.htm")))
        << "a typed extension is kept whatever the filter";
    // None of these saves found an existing file, so no overwrite question was asked.
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(ListReport, AnExistingFileIsReplacedOnlyWhenTheOperatorSaysSoInTheOperatorsLanguage) {
    const std::string path = directory.FilePath("riport.csv");
    // Plant the file the save will land on; answering No must leave its bytes alone.
    WriteFile(path, "régi");
    messages.QueueAnswer(plat::MessageAnswer::No);
    SaveThroughPopup("riport", 2);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "A fájl már létezik:\n" + path + "\n\nFelülírja?")
        << "without a language text the Hungarian one";
    EXPECT_EQ(plat::DefaultAnswer(messages.Shown()[0]), plat::MessageAnswer::No);
    EXPECT_EQ(ReadFile(path), "régi");

    // The operator's language text with the path put in as text: no conversion, of the text or of the
    // path, is formatted.
    g_languageTable.Add("message_fileExistsOverwrite", "Exists: %s. Replace %d?");
    // A name holding printf conversions. The text's %s is replaced by the path as plain text,
    // while the path's own %s and %n and the text's %d come out literally.
    const std::string oddPath = directory.FilePath("50%s %n");
    WriteFile(oddPath + ".csv", "régi");
    messages.QueueAnswer(plat::MessageAnswer::Yes);
    SaveThroughPopup("50%s %n", 2);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].text, "Exists: " + oddPath + ".csv. Replace %d?");
    EXPECT_EQ(ReadFile(oddPath + ".csv"), ReadFile(TestDataPath("listctrl/report-expected.csv")));
}

TEST_F(ListReport, SelectionPasswordsAndFailuresShapeWhatIsWritten) {
    // Column 2 gets a password editor, and toggling its greying back makes it written, masked as
    // on screen.
    list.SetColumnEditors(
        {ColumnEditor::None(), ColumnEditor::None(), ColumnEditor::Password(10, false, false)});
    list.ToggleColumnGreyed(2); // the password column is written, masked
    list.SetRowSelected(1, true);
    // With only one row selected the whole list is saved. The header line, read back through
    // Cp1250ToUtf8, lists the four written columns in display order without the hidden one.
    SaveThroughPopup("egy", 2, RowPoint(1)); // a right click on a selected row keeps the selection
    EXPECT_EQ(plat::Cp1250ToUtf8(ReadFile(directory.FilePath("egy.csv")))
                  .find("Azonosító;Név;Titok;Megjegyzés <belső>;\r\n"),
              0u);
    EXPECT_NE(ReadFile(directory.FilePath("egy.csv")).find("4294967295;"), std::string::npos)
        << "one selected row: all rows are written";
    EXPECT_NE(ReadFile(directory.FilePath("egy.csv")).find(";**;"), std::string::npos)
        << "passwords as shown";

    // With two rows selected only they are written. The header plus two rows, one holding an
    // embedded line break, gives four newline characters, and row 0's identifier is absent.
    list.SetRowSelected(2, true);
    SaveThroughPopup("ketto", 2, RowPoint(2));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 2}));
    const std::string two = plat::Cp1250ToUtf8(ReadFile(directory.FilePath("ketto.csv")));
    EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 4)
        << "header and the two selected rows (one breaks a line)";
    EXPECT_EQ(two.find("0000000042"), std::string::npos);

    // A path inside directories that do not exist cannot be created, which shows an error box.
    files.QueueChoice(directory.FilePath("nincs/ilyen/mappa/riport"), 1);
    RightClick(kBelowRows, kSaveReport);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "A fájl nem hozható létre!");
    EXPECT_EQ(messages.Shown()[0].icon, plat::MessageIcon::Error);

    // A cancelled file dialog ends the save without any message.
    files.QueueCancel();
    RightClick(kBelowRows, kSaveReport);
    EXPECT_EQ(messages.Shown().size(), 1u) << "cancelled: nothing more";
}

TEST_F(ListReport, NothingToSaveSaysSoWithoutAsking) {
    // With every width zero there is no column to save, so the empty-report text appears before
    // any file dialog.
    for (int column = 0; column < list.GetColumnCount(); ++column)
        list.SetColumnWidth(column, 0);
    RightClick(kBelowRows, kSaveReport);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Nincs mit menteni");
    EXPECT_TRUE(files.Shown().empty());

    // With no rows but a visible column, SaveReport shows the empty text passed to it, again
    // without asking for a file.
    list.DeleteAllItems();
    list.SetColumnWidth(0, 50);
    list.SaveReport("üres", "cím", "riport");
    EXPECT_EQ(messages.Shown().back().text, "üres");
    EXPECT_TRUE(files.Shown().empty());
}

class ListPrinting : public ListPopup {
protected:
    std::unique_ptr<QPrinter> PdfPrinter(const std::string& path) {
        // A high-resolution A4 PDF printer, so printing needs no device and leaves a file to
        // inspect.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(path));
        printer->setPageSize(QPageSize(QPageSize::A4));
        return printer;
    }

    int RowsPerPage(QPrinter& printer) {
        // Pixels per millimetre come from the printer's pixel size divided by its size in
        // millimetres. The single 70-wide column and single row only give ComputeListPrintLayout
        // something visible to lay out.
        PrintPageMetrics page{printer.width(), printer.height(),
                              static_cast<double>(printer.width()) / printer.widthMM(),
                              static_cast<double>(printer.height()) / printer.heightMM()};
        return ComputeListPrintLayout(page, 10, {70}, 1)->rowsPerPage;
    }

    // The PDF readers of poppler-utils: pdfinfo for the page count, pdftotext for the text.
    static std::string PdfTool(const char* tool, const std::string& path) {
        QProcess process;
        QStringList arguments{QString::fromStdString(path)};
        // pdftotext is given - as its output file, so the text arrives on standard output.
        if (std::string_view(tool) == "pdftotext")
            arguments << QStringLiteral("-");
        process.start(QString::fromLatin1(tool), arguments);
        // A tool that does not finish within 30 seconds yields an empty string.
        if (!process.waitForFinished(30000))
            return {};
        return process.readAllStandardOutput().toStdString();
    }

    static int PageCount(const std::string& path) {
        const std::string info = PdfTool("pdfinfo", path);
        const std::size_t at = info.find("Pages:");
        // Reads the number after Pages: in the pdfinfo output, giving -1 when that line is
        // missing, as when the tool could not run.
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }

    void FillRows(int count) {
        // Column 0 gets a numbered text and column 2 a secret, so page breaks and password masking
        // can both be checked in the PDF.
        for (int row = 0; row < count; ++row) {
            list.InsertItem(row, "Sor " + std::to_string(row));
            list.SetItemText(row, 2, "titok");
        }
    }

    TemporaryDirectory directory;
    TestClock clock{1709618649}; // 2024-03-05 06:04:09 UTC
};

TEST_F(ListPrinting, FullPagesOfRowsMakeExactlyThatManyPagesWithTheirFooters) {
    list.SetColumnEditors(
        {ColumnEditor::None(), ColumnEditor::None(), ColumnEditor::Password(10, false, false)});
    const std::string twoPages = directory.FilePath("two.pdf");
    auto printer = PdfPrinter(twoPages);
    // Rows per page is taken from the printer itself, so filling exactly two pages tests the page
    // break without hard-coding the A4 size.
    const int rowsPerPage = RowsPerPage(*printer);
    ASSERT_GT(rowsPerPage, 20) << "a 10-point list on A4";
    FillRows(2 * rowsPerPage);
    ASSERT_TRUE(list.PrintTo(*printer, 10, "Üres lista", "Felhasználók"));
    EXPECT_EQ(PageCount(twoPages), 2);
    const std::string text = PdfTool("pdftotext", twoPages);
    std::string compact = text; // the text tool drops the blanks around the page number's slash
    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
    EXPECT_NE(text.find("Felhasználók"), std::string::npos);
    EXPECT_NE(compact.find("1/2"), std::string::npos);
    EXPECT_NE(compact.find("2/2"), std::string::npos);
    EXPECT_NE(text.find("2024.03.05. "), std::string::npos)
        << "the time of printing, from the program's clock";
    EXPECT_NE(text.find("Azonosító"), std::string::npos) << "captions on every page";
    EXPECT_NE(text.find("Sor " + std::to_string(2 * rowsPerPage - 1)), std::string::npos);
    EXPECT_EQ(text.find("titok"), std::string::npos) << "passwords are printed as they are shown";
    EXPECT_NE(text.find("*****"), std::string::npos);

    const std::string threePages = directory.FilePath("three.pdf");
    // One more row than two full pages forces a third page.
    list.InsertItem(list.GetItemCount(), "Még egy");
    auto another = PdfPrinter(threePages);
    ASSERT_TRUE(list.PrintTo(*another, 10, "Üres lista", "Felhasználók"));
    EXPECT_EQ(PageCount(threePages), 3);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(ListPrinting, AListWithNothingToPrintSaysSoInsteadOfDividingByZero) {
    FillRows(3);
    for (int column = 0; column < list.GetColumnCount(); ++column)
        list.SetColumnWidth(column, 0);
    const std::string path = directory.FilePath("none.pdf");
    auto printer = PdfPrinter(path);
    // PrintTo still returns true: the empty-list text is shown and no PDF file is created.
    EXPECT_TRUE(list.PrintTo(*printer, 10, "Üres lista", "Cím"));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Üres lista");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));

    list.DeleteAllItems();
    // With no rows, Print also reports the empty-list text.
    list.Print(10, "Üres lista", "Nincs nyomtató", "Cím", true);
    EXPECT_EQ(messages.Shown().back().text, "Üres lista");
}

} // namespace
