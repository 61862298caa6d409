/*
 * Checks CAppObjects' lifetime rules. While an instance exists, g_appObjects and g_controlFont
 * point into it, and both are null again once it is destroyed. Windows handed over through Adopt
 * are deleted in reverse order of adoption. A window already deleted, whether by the test or by
 * its Qt parent, is not deleted a second time.
 */
#include "app/shell/CAppObjects.h"
#include "ui/controls/PlainLabel.h"

#include <gtest/gtest.h>
#include <memory>

#include <QLabel>

namespace {

TEST(AppObjects, WindowsGoLastMadeFirstAndOnlyOnce) {
    std::vector<QString> destroyed;
    auto watch = [&destroyed](QWidget* widget, const QString& name) {
        QObject::connect(widget, &QObject::destroyed, widget,
                         [&destroyed, name] { destroyed.push_back(name); });
        return widget;
    };
    QPointer<QWidget> first;
    QPointer<QLabel> second;
    QPointer<QWidget> third;
    {
        CAppObjects objects;
        EXPECT_EQ(g_appObjects, &objects);
        EXPECT_EQ(g_controlFont, &objects.controlFont);
        objects.Adopt(first, static_cast<QWidget*>(watch(new QWidget, QStringLiteral("first"))));
        objects.Adopt<QLabel>(second, new PlainLabel(first));
        watch(second, QStringLiteral("second"));
        objects.Adopt(third, watch(new QWidget, QStringLiteral("third")));
        // A window that its owner deleted first must not be deleted again.
        delete second.data();
        EXPECT_TRUE(second.isNull());
    }
    // "second" comes first because the test deletes it inside the scope; the destructor then
    // deletes third and first, last adopted first.
    EXPECT_EQ(destroyed, (std::vector<QString>{QStringLiteral("second"), QStringLiteral("third"),
                                               QStringLiteral("first")}));
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(third.isNull());
    EXPECT_EQ(g_appObjects, nullptr);
    EXPECT_EQ(g_controlFont, nullptr);
}

TEST(AppObjects, ChildWindowsDeletedWithTheirParentAreNotDeletedTwice) {
    QPointer<QWidget> parent;
    QPointer<QLabel> child;
    {
        CAppObjects objects;
        // Made in this order, the parent goes first and takes its child along.
        objects.Adopt<QLabel>(child, new PlainLabel);
        objects.Adopt(parent, new QWidget);
        child->setParent(parent);
    }
    EXPECT_TRUE(parent.isNull());
    EXPECT_TRUE(child.isNull());
}

} // namespace
