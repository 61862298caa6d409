#include "tests/ui/ListTestFixture.h"
#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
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

} // namespace
