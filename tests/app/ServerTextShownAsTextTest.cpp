// Text from the server, a device or a file in the labels and tooltips of the program's windows: a name
// holding an <img> tag shows as typed, tags and all, and the file the tag names is never read. Rich
// text would load it while laying the text out; the file here is a named pipe that tells whether
// anything opened it.
#include "app/login/CConnectionSettings.h"
#include "app/login/CWRBLoginDlg.h"
#include "app/mainwindow/CButtonBar.h"
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/COccupancyPanel.h"
#include "app/panels/CUnknownLicensePlatePopupDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "editors/worktime/CWorktimeEditDlg.h"
#include "guest/bonus/BonusDayLog.h"
#include "guest/bonus/BonusTerminal.h"
#include "guest/bonus/CBonusTerminalDlg.h"
#include "tests/app/MainWindowWithList.h"
#include "tests/app/PrivateSettings.h"
#include "tests/support/NamedPipeWatch.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/views/support/FakeSqlSession.h"
#include "ui/buttons/CToolButton.h"
#include "ui/controls/SetReadOnlyFieldText.h"
#include "ui/list/CMyListCtrl.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace {

// What a label shows, decided as Qt decides it: the text itself when Qt takes it for plain text, else
// the text of the document Qt makes of it (where an image is one object character).
QString ShownText(const QLabel& label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (!rich)
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

// The label drawn, which lays its text out (when rich text loads its images), and what it shows.
QString DrawnLabel(QLabel* label) {
    if (label == nullptr)
        return QStringLiteral("(no label)");
    label->grab();
    return ShownText(*label);
}

QLabel* ShownToolTipLabel() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible())
            return qobject_cast<QLabel*>(window);
    }
    return nullptr;
}

// The pointer resting on a point of the widget, as Qt tells it; then the tooltip shown, drawn.
QString HoveredToolTip(QWidget& widget, const QPoint& point) {
    QToolTip::hideText();
    QHelpEvent rest(QEvent::ToolTip, point, widget.mapToGlobal(point));
    QApplication::sendEvent(&widget, &rest);
    QLabel* tip = ShownToolTipLabel();
    const QString shown = tip != nullptr ? DrawnLabel(tip) : QStringLiteral("(no tooltip)");
    QToolTip::hideText();
    return shown;
}

QString AccessibleDescription(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible != nullptr ? accessible->text(QAccessible::Description) : QStringLiteral("(none)");
}

struct Shown {
    const char* where;
    QString text;
    QString expected;
};

// A place of the program that shows a value: puts it there and says what each of its labels and
// tooltips then shows, and what each should show.
struct Place {
    const char* what;
    std::function<std::vector<Shown>(const QString& value)> show;
};

// The values of the event's user: the user and department as "[id] name", the firm's name alone.
std::vector<Shown> UserInfoPanel(const QString& value) {
    const QString user = QStringLiteral("[0000000003] ") + value;
    const QString department = QStringLiteral("[0000000008] ") + value;
    CUserInfoDlg panel;
    panel.show();
    panel.ShowEventInfo("", user.toStdString(), value.toStdString(), department.toStdString(), 0);
    auto* departmentLabel = panel.ItemAs<QLabel>(CUserInfoDlg::kIdDepartment);
    return {{"user", DrawnLabel(panel.ItemAs<QLabel>(CUserInfoDlg::kIdUser)), user},
            {"firm", DrawnLabel(panel.ItemAs<QLabel>(CUserInfoDlg::kIdFirm)), value},
            {"department", DrawnLabel(departmentLabel), department},
            {"department's tooltip", HoveredToolTip(*departmentLabel, departmentLabel->rect().center()),
             department},
            {"department read to a screen reader", AccessibleDescription(*departmentLabel), department}};
}

std::vector<Shown> UnknownPlatePopup(const QString& value) {
    CUnknownLicensePlatePopupDlg popup(
        UnknownPlate{1, "AB-12", value.toStdString(), "", 0, 0, value.toStdString()});
    popup.OnInitDialog();
    popup.show();
    return {{"time", DrawnLabel(popup.ItemAs<QLabel>(CUnknownLicensePlatePopupDlg::kIdTime)), value},
            {"door", DrawnLabel(popup.ItemAs<QLabel>(CUnknownLicensePlatePopupDlg::kIdDoor)), value}};
}

// The occupancy panels' list and summary; the summary holds numbers the panel counts, so the value
// goes into its label directly.
std::vector<Shown> OccupancyPanel(const QString& value) {
    MainWindowWithList window;
    window.show();
    CAreaCapacityDlg areas(&window);
    areas.show();
    areas.ShowOccupancy({{false, value.toStdString(), 10, 4}});
    CMyListCtrl& list = *areas.List();
    QRect cell;
    const bool hasCell = list.GetCellRect(0, 0, cell);
    auto* summary = areas.ItemAs<QLabel>(COccupancyPanel::kIdSummary);
    if (summary != nullptr)
        summary->setText(value);
    return {{"list's cut cell's tooltip",
             hasCell ? HoveredToolTip(*list.viewport(), cell.center()) : QStringLiteral("(no cell)"), value},
            {"summary", DrawnLabel(summary), value}};
}

std::vector<Shown> BonusTerminalStatus(const QString& value) {
    const PrivateSettings settings;
    const TemporaryDirectory logs;
    FakeSqlSession session;
    session.AnswerRows("SELECT NOW()", {{"2024-03-30 12:00:00", "1.5"}});
    session.AnswerRows("SELECT COUNT(*)", {{"0"}});
    session.AnswerRows("select `startTime`",
                       {{"2024-03-30 08:00:00", "2024-03-30 12:45:00", value.toStdString()}});
    CBonusTerminalDlg terminal(session, "Duna Bolt", BonusDayLog(logs.Path(), ""));
    terminal.show();
    auto* number = terminal.ItemAs<QLineEdit>(CBonusTerminalDlg::kIdTicketNumber);
    number->setText(QStringLiteral("123"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(number, &enter);
    return {{"status", DrawnLabel(terminal.ItemAs<QLabel>(CBonusTerminalDlg::kIdStatus)),
             QString::fromStdString(BonusGrantedStatus(value.toStdString()))}};
}

// The release line holds the program's own build text; the value goes into its label directly.
std::vector<Shown> LoginDialogReleaseLine(const QString& value) {
    const PrivateSettings settings;
    CConnectionSettings connection;
    CWRBLoginDlg dialog(connection);
    dialog.show();
    auto* release = dialog.ItemAs<QLabel>(CWRBLoginDlg::kIdReleaseInfo);
    if (release != nullptr)
        release->setText(value);
    return {{"release line", DrawnLabel(release), value}};
}

std::vector<Shown> WorktimeEditorTitle(const QString& value) {
    CWorktimeEditDlg editor(nullptr, value.toStdString(), "2024-03-30", 1, true, false, {});
    editor.show();
    return {{"title", DrawnLabel(editor.ItemAs<QLabel>(CWorktimeEditDlg::kIdTitle)), value}};
}

// A record editor's read-only field, such as the chosen group's path, too narrow for the value.
std::vector<Shown> ReadOnlyField(const QString& value) {
    QWidget window;
    window.resize(300, 100);
    auto* field = new QLineEdit(&window);
    field->setReadOnly(true);
    field->setGeometry(10, 10, 120, 24);
    window.show();
    SetReadOnlyFieldText(*field, value);
    return {{"tooltip", HoveredToolTip(*field, QPoint(5, 5)), value},
            {"read to a screen reader", AccessibleDescription(*field), value}};
}

// A view button of the main window, whose tooltip is the view's title from the language table.
std::vector<Shown> ViewButton(const QString& value) {
    QWidget window;
    window.resize(200, 100);
    auto* button = new CToolButton(&window);
    button->setGeometry(10, 10, 40, 40);
    window.show();
    CButtonBarItem item;
    item.window = button;
    item.visible = true;
    item.tooltip = value.toStdString();
    CButtonBar bar;
    bar.Create(&window, {item}, 40, 40, 32, 32);
    return {{"tooltip", HoveredToolTip(*button, QPoint(20, 20)), value},
            {"read to a screen reader", AccessibleDescription(*button), value}};
}

const Place kPlaces[] = {
    {"user info panel", UserInfoPanel},       {"unknown plate popup", UnknownPlatePopup},
    {"occupancy panel", OccupancyPanel},      {"bonus terminal", BonusTerminalStatus},
    {"login dialog", LoginDialogReleaseLine}, {"work time editor", WorktimeEditorTitle},
    {"read-only field", ReadOnlyField},       {"view button", ViewButton},
};

TEST(ServerTextShownAsText, ATagInAValueShowsAsTypedAndTheFileItNamesIsNeverRead) {
    for (const Place& place : kPlaces) {
        const NamedPipeWatch pipe;
        ASSERT_TRUE(pipe.IsMade());
        const QString value =
            QStringLiteral("<img src=\"%1\">Logisztika <b>Nord</b> &lt;&amp; és raktározási "
                           "osztály, északi telephely, éjszakai műszak")
                .arg(QString::fromStdString(pipe.Path()));
        for (const Shown& shown : place.show(value))
            EXPECT_EQ(shown.text.toStdString(), shown.expected.toStdString())
                << place.what << ": " << shown.where;
        EXPECT_FALSE(pipe.OpenedForReading()) << place.what << " read the file that the value's tag names";
    }
}

} // namespace
