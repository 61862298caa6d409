#include "tests/ui/ListTestFixture.h"
#include "ui/list/ListRowFlags.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// Collects what Qt's model tester reports; every other message goes to the previous handler.
class ModelTesterReports {
public:
    ModelTesterReports() {
        s_reports = &m_reports;
        s_previous = qInstallMessageHandler(&Collect);
    }
    ~ModelTesterReports() {
        qInstallMessageHandler(s_previous);
        s_reports = nullptr;
    }
    ModelTesterReports(const ModelTesterReports&) = delete;
    ModelTesterReports& operator=(const ModelTesterReports&) = delete;

    const std::vector<std::string>& Reports() const { return m_reports; }

private:
    static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (s_reports && context.category && std::string_view(context.category) == "qt.modeltest") {
            s_reports->push_back(message.toStdString());
            return;
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    std::vector<std::string> m_reports;
    static inline std::vector<std::string>* s_reports = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The list's model watched by Qt's model tester while the list is filled, sorted both ways with a
// selection that must follow its rows, edited, and emptied row by row and at once: every change is
// announced with the rows and ranges it really touched.
TEST(ListModel, EveryChangeIsAnnouncedAsTheModelTesterExpects) {
    ModelTesterReports reports;
    ListHost host({"Név", "Kód", "Megjegyzés"});
    CMyListCtrl& list = *host.list;
    QAbstractItemModel* model = list.model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy dataChanged(model, &QAbstractItemModel::dataChanged);
    QSignalSpy rowsInserted(model, &QAbstractItemModel::rowsInserted);

    host.AddRows({{"Kovács", "42", "a"},
                  {"Ábel", "7", ""},
                  {"Zsolt", "99", "c"},
                  {"Béla", "13", "d"},
                  {"Ödön", "1", "e"}});
    // Appended rows reach the view with their texts already set; the view learns of them at once
    // when the event loop runs.
    EXPECT_EQ(rowsInserted.size(), 1) << "one announcement for the appended rows";
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->index(4, 2).data().toString().toStdString(), "e")
        << "the texts of a fill reach the view";
    list.SetItemText(0, 2, "b");
    ListHost::Settle();
    EXPECT_FALSE(dataChanged.isEmpty()) << "an edit of a row the view knows reaches it";
    list.SetRowSelected(2, true); // Zsolt

    list.OnColumnClick(1, Qt::NoModifier);
    ListHost::Settle();
    EXPECT_EQ(host.Column(0), (std::vector<std::string>{"Ödön", "Ábel", "Béla", "Kovács", "Zsolt"}));
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{4});
    list.OnColumnClick(1, Qt::NoModifier);
    ListHost::Settle();
    EXPECT_EQ(host.Column(1), (std::vector<std::string>{"99", "42", "13", "7", "1"}));
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{0});

    // A change still waiting to be announced when rows move or go.
    dataChanged.clear();
    list.SetItemText(4, 2, "utolsó");
    list.SetRowFlags(3, ROWFLAG_CHANGED);
    list.InsertItem(1, "Új");
    list.DeleteItem(5);
    list.DeleteItem(0);
    ListHost::Settle();
    EXPECT_FALSE(dataChanged.isEmpty());
    EXPECT_EQ(host.Column(0), (std::vector<std::string>{"Új", "Kovács", "Béla", "Ábel"}));

    list.ClearAllRowFlags();
    list.DeleteItem(list.GetItemCount() - 1);
    ListHost::Settle();
    list.DeleteAllItems();
    ListHost::Settle();
    EXPECT_EQ(model->rowCount(), 0);

    // A column added under rows, then the reset at the start of the next fill.
    host.AddRows({{"Egy", "1"}, {"Kettő", "2"}});
    list.SetItemText(0, 0, "Első");
    list.InsertColumnWithId(1, {"Új oszlop", ColumnAlign::Right, 40}, 40, 200);
    ListHost::Settle();
    EXPECT_EQ(host.Column(2), (std::vector<std::string>{"1", "2"}));
    list.SetItemText(1, 1, "x");
    list.Reset(ListPopupSettings{});
    ListHost::Settle();
    EXPECT_EQ(model->columnCount(), 0);

    EXPECT_TRUE(reports.Reports().empty()) << Joined(reports.Reports());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int Paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_paints = 0;
};

// Lets the announcement, the delayed layout and the paint it asks for all run.
void SettleFully() {
    for (int turn = 0; turn < 5; ++turn)
        QApplication::processEvents();
}

// The list's rows as the window's backing store holds them: what was painted, not painted afresh.
QImage ShownRows(const ListHost& host) {
    SettleFully();
    const QWidget* rows = host.list->viewport();
    const QPoint at = rows->mapTo(host.window.get(), QPoint(0, 0));
    return host.window->screen()
        ->grabWindow(host.window->winId(), at.x(), at.y(), rows->width(), rows->height())
        .toImage();
}

std::vector<std::vector<std::string>> NumberedRows(int first, int count) {
    std::vector<std::vector<std::string>> rows;
    for (int row = first; row < first + count; ++row)
        rows.push_back({"Sor " + std::to_string(1000 + row), std::to_string(row)});
    return rows;
}

// A page of rows appended below the last row on screen leaves the screen unpainted: a list filled page
// by page would otherwise paint it again for every page. Rows that come into sight, and any other change
// made meanwhile, paint it; the screen always shows what a list given the same rows at once shows.
TEST(ListModel, RowsAppendedOutOfSightLeaveTheScreenUnpainted) {
    struct Case {
        const char* name;
        int rowsBefore;
        std::function<void(CMyListCtrl&)> meanwhile;
        bool painted;
    };
    const Case cases[] = {
        {"a page below a full screen", 40, nullptr, false},
        {"rows into a screen not yet full", 3, nullptr, true},
        {"a page below, sorted in the same turn", 40,
         [](CMyListCtrl& list) { list.OnColumnClick(1, Qt::NoModifier); }, true},
        {"a page below, and the first row deleted", 40, [](CMyListCtrl& list) { list.DeleteItem(0); }, true},
        {"a page below, and a row inserted on screen", 40,
         [](CMyListCtrl& list) { list.InsertItem(2, "Beszúrt"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListHost host({"Név", "Szám"});
        host.AddRows(NumberedRows(100, c.rowsBefore));
        const int scrollRange = host.list->verticalScrollBar()->maximum();
        PaintCounter counter(host.list->viewport());
        // Numbered below the rows before: a sort by number brings them to the top.
        for (const auto& cells : NumberedRows(0, 60)) {
            const int row = host.list->InsertItem(host.list->GetItemCount(), cells[0]);
            host.list->SetItemText(row, 1, cells[1]);
        }
        if (c.meanwhile)
            c.meanwhile(*host.list);
        SettleFully();
        EXPECT_EQ(counter.Paints() > 0, c.painted);
        EXPECT_GT(host.list->verticalScrollBar()->maximum(), scrollRange) << "the scroll range follows";

        ListHost reference({"Név", "Szám"});
        std::vector<std::vector<std::string>> texts;
        for (int row = 0; row < host.list->GetItemCount(); ++row)
            texts.push_back({host.list->GetItemText(row, 0), host.list->GetItemText(row, 1)});
        reference.AddRows(texts);
        const QImage shown = ShownRows(host);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, ShownRows(reference));
    }
}

// Rows appended at the end reach the view only when the event loop runs; a row deleted in the same
// turn, before that, must not be announced as a row the view does not know yet. Watched by the model
// tester, the view ends with the list's rows, each showing its own texts.
TEST(ListModel, ADeletionRightAfterAppendsKeepsTheViewInStep) {
    const struct {
        const char* name;
        int deleted;
    } cases[] = {
        {"a row the view knows", 1},
        {"an appended row not announced yet", 4},
        {"the last appended row", 6},
    };
    const std::vector<std::string> names = {"Anna", "Béla", "Csaba", "Dóra", "Elek", "Ferenc", "Gizi"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelTesterReports reports;
        ListHost host({"Név", "Szám"});
        host.AddRows({{names[0], "0"}, {names[1], "1"}, {names[2], "2"}});
        QAbstractItemModelTester tester(host.list->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        for (int row = 3; row < static_cast<int>(names.size()); ++row) {
            ASSERT_EQ(host.list->InsertItem(host.list->GetItemCount(), names[static_cast<std::size_t>(row)]),
                      row);
            host.list->SetItemText(row, 1, std::to_string(row));
        }
        ASSERT_TRUE(host.list->DeleteItem(c.deleted));
        SettleFully();

        std::vector<std::vector<std::string>> expected;
        for (int row = 0; row < static_cast<int>(names.size()); ++row) {
            if (row != c.deleted)
                expected.push_back({names[static_cast<std::size_t>(row)], std::to_string(row)});
        }
        const QAbstractItemModel* model = host.list->model();
        EXPECT_EQ(host.list->verticalHeader()->count(), static_cast<int>(expected.size()));
        ASSERT_EQ(model->rowCount(), static_cast<int>(expected.size()));
        for (int row = c.deleted; row < model->rowCount(); ++row) {
            const auto& cells = expected[static_cast<std::size_t>(row)];
            EXPECT_EQ(model->index(row, 0).data().toString().toStdString(), cells[0]) << "row " << row;
            EXPECT_EQ(model->index(row, 1).data().toString().toStdString(), cells[1]) << "row " << row;
        }
        ListHost reference({"Név", "Szám"});
        reference.AddRows(expected);
        EXPECT_EQ(ShownRows(host), ShownRows(reference)) << "the view shows what a list of those rows shows";
        EXPECT_TRUE(reports.Reports().empty()) << Joined(reports.Reports());
    }
}

} // namespace
