// The user info panel's values of the event the operator selects, as a screen reader meets them: each
// label keeps its caption as its name and gives its value beside it, and a value longer than its label
// is its tooltip until a value that fits follows.
#include "editors/users/CUserInfoDlg.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace {

struct ValueLabel {
    int id;
    const char* caption;
};

constexpr ValueLabel kValueLabels[] = {{CUserInfoDlg::kIdUser, "Felhasználó"},
                                       {CUserInfoDlg::kIdFirm, "Cég"},
                                       {CUserInfoDlg::kIdDepartment, "Osztály"}};

// What a screen reader reads of a label: its name and its description.
std::string ReadAloud(QLabel& label) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    if (accessible == nullptr)
        return "(not accessible)";
    return accessible->text(QAccessible::Name).toStdString() + " | " +
           accessible->text(QAccessible::Description).toStdString();
}

TEST(UserInfoPanel, EachValueIsReadBesideItsCaptionAndOneTheLabelCutsIsItsTooltip) {
    const std::string user = "[0000000003] Nagy László";
    const std::string firm = "Korvanta Kft.";
    const std::string shortDepartment = "[0000000002] Raktár";
    const std::string longDepartment =
        "[0000000003] Logisztikai és raktározási osztály, északi telephely, éjszakai műszak";
    CUserInfoDlg panel;
    auto* department = panel.ItemAs<QLabel>(CUserInfoDlg::kIdDepartment);
    ASSERT_NE(department, nullptr);
    ASSERT_GT(department->fontMetrics().horizontalAdvance(QString::fromStdString(longDepartment)),
              department->width())
        << "the label holds the long name whole: the case shows nothing";

    panel.ShowEventInfo("", user, firm, shortDepartment, 0);
    const std::string values[] = {user, firm, shortDepartment};
    for (std::size_t at = 0; at < std::size(kValueLabels); ++at) {
        auto* label = panel.ItemAs<QLabel>(kValueLabels[at].id);
        ASSERT_NE(label, nullptr) << kValueLabels[at].caption;
        EXPECT_EQ(ReadAloud(*label), std::string(kValueLabels[at].caption) + " | " + values[at]);
        EXPECT_TRUE(label->toolTip().isEmpty()) << kValueLabels[at].caption << " shows its value whole";
    }

    panel.ShowEventInfo("", user, firm, longDepartment, 0);
    EXPECT_EQ(department->text().toStdString(), longDepartment);
    EXPECT_EQ(ReadAloud(*department), "Osztály | " + longDepartment);
    EXPECT_EQ(department->toolTip().toStdString(), longDepartment);

    panel.ShowEventInfo("", user, firm, shortDepartment, 0);
    EXPECT_EQ(ReadAloud(*department), "Osztály | " + shortDepartment);
    EXPECT_TRUE(department->toolTip().isEmpty()) << "no earlier value stays";

    // An event of no user clears the values, for a screen reader too.
    panel.ShowEventInfo("", "", "", "", 0);
    for (const ValueLabel& value : kValueLabels)
        EXPECT_EQ(ReadAloud(*panel.ItemAs<QLabel>(value.id)), std::string(value.caption) + " | ");
}

} // namespace
