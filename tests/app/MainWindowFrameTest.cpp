// The main window's frame on the offscreen platform: its painting, its placement from one run to the
// next, moving and sizing it without a window manager, and the dispatcher's click tests.
#include "app/mainwindow/CFrameDragger.h"
#include "app/mainwindow/CMainWindowClient.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/HeaderBand.h"
#include "app/mainwindow/MouseMessages.h"
#include "common/Registry.h"
#include "platform/qt/QtColor.h"
#include "tests/app/PrivateSettings.h"

#include <gtest/gtest.h>

#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>

namespace {

COLORREF Pixel(const QImage& image, int x, int y) {
    return plat::ColorrefFromQRgb(image.pixel(x, y));
}

// Column 100 of a 200-pixel band lies half way: each stripe is blended from the background towards
// its light colour with the weight 127 of 255 (0x80 and 0xB0 give 0x97); the wave rows of that
// column are 8 and 24. Column 0 is all background.
TEST(HeaderBand, StripesBlendByTheColumnsPlace) {
    const QImage band = PaintHeaderBand(200, {});
    ASSERT_EQ(band.height(), 48);
    struct Case {
        int x;
        int y;
        COLORREF expected;
    };
    const Case cases[] = {
        {0, 0, 0xA09080},   {0, 47, 0xA09080},   {100, 0, 0xB7A797},  {100, 7, 0xB7A797},
        {100, 8, 0xBFAF9F}, {100, 23, 0xBFAF9F}, {100, 24, 0xC7B7A7}, {100, 47, 0xC7B7A7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pixel(band, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(HeaderBand, TheSizeGripsLinesEndBeforeTheirLastPoint) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(plat::ToQColor(kMainWindowBackground));
    {
        QPainter painter(&image);
        PaintSizeGrip(painter, 40, 40);
    }
    struct Case {
        int x;
        int y;
        COLORREF expected;
    };
    const Case cases[] = {
        {36, 36, kSizeGripDark},         {35, 36, kSizeGripDark},         {36, 35, kSizeGripDark},
        {34, 36, kSizeGripLight},        {36, 34, kSizeGripLight},        {32, 36, kSizeGripDark},
        {36, 32, kSizeGripDark},         {26, 36, kSizeGripLight},        {36, 26, kSizeGripLight},
        {37, 36, kMainWindowBackground}, {36, 37, kMainWindowBackground}, {36, 33, kMainWindowBackground},
        {25, 36, kMainWindowBackground}, {36, 25, kMainWindowBackground},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pixel(image, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(FrameDragger, EdgesAndGripSizeTheWindowElsewhereItMoves) {
    const QSize size(800, 600);
    struct Case {
        QPoint point;
        bool maximized;
        Qt::Edges edges;
    };
    const Case cases[] = {
        {{400, 300}, false, {}},
        {{0, 300}, false, Qt::LeftEdge},
        {{799, 300}, false, Qt::RightEdge},
        {{400, 2}, false, Qt::TopEdge},
        {{1, 1}, false, Qt::LeftEdge | Qt::TopEdge},
        {{790, 590}, false, Qt::RightEdge | Qt::BottomEdge},
        {{799, 300}, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFrameDragger::EdgesAt(c.point, size, c.maximized), c.edges)
            << c.point.x() << "," << c.point.y();
}

class MainWindowFrame : public ::testing::Test {
protected:
    static std::uint32_t Stored(const char* name) {
        std::uint32_t value = 0xDEAD;
        RegistryReadDword(HKEY_CURRENT_USER, kKorvantaRegistryKey, name, value);
        return value;
    }
    static void Store(const char* name, int value) {
        RegistryWriteDword(HKEY_CURRENT_USER, kKorvantaRegistryKey, name, static_cast<std::uint32_t>(value));
    }
    static void Drag(QWidget* client, QPoint from, QPoint to) {
        QTest::mousePress(client, Qt::LeftButton, {}, from);
        QTest::mouseMove(client, to);
        QTest::mouseRelease(client, Qt::LeftButton, {}, to);
    }

    PrivateSettings m_settings;
};

// Without a window manager (as here) the window follows the mouse itself; every move and size of a
// normal window is stored and the next run opens there, a maximised one stores nothing.
TEST_F(MainWindowFrame, ThePlacementIsKeptFromOneRunToTheNext) {
    Store("wndX", 100);
    Store("wndY", 80);
    Store("wndCX", 900);
    Store("wndCY", 600);
    Store("wndMaximized", 0);
    {
        CWRBClientDlg window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.geometry(), QRect(100, 80, 900, 600));
        EXPECT_FALSE(window.isMaximized());
        auto* client = window.findChild<CMainWindowClient*>();
        ASSERT_NE(client, nullptr);

        Drag(client, QPoint(300, 20), QPoint(350, 60)); // the header band: a free spot
        EXPECT_EQ(window.pos(), QPoint(150, 120));
        EXPECT_EQ(Stored("wndX"), 150u);
        EXPECT_EQ(Stored("wndY"), 120u);

        const QPoint grip(client->width() - 5, client->height() - 5);
        Drag(client, grip, grip + QPoint(-100, 40));
        EXPECT_EQ(window.size(), QSize(800, 640));
        EXPECT_EQ(Stored("wndCX"), 800u);
        EXPECT_EQ(Stored("wndCY"), 640u);

        // What the window system tells a maximised window of its moves and sizes is not stored.
        window.showMaximized();
        ASSERT_TRUE(window.isMaximized());
        QMoveEvent moved(QPoint(10, 10), window.pos());
        QCoreApplication::sendEvent(&window, &moved);
        QResizeEvent resized(QSize(1920, 1000), window.size());
        QCoreApplication::sendEvent(&window, &resized);
        EXPECT_EQ(Stored("wndX"), 150u) << "a maximised window stores nothing";
        EXPECT_EQ(Stored("wndCX"), 800u);
    }
    CWRBClientDlg nextRun;
    nextRun.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nextRun));
    EXPECT_EQ(nextRun.geometry(), QRect(150, 120, 800, 640));
}

TEST_F(MainWindowFrame, APlacementOnNoScreenOpensCentredAndMaximised) {
    Store("wndX", 6000);
    Store("wndY", 80);
    Store("wndCX", 900);
    Store("wndCY", 600);
    Store("wndMaximized", 0);
    CWRBClientDlg window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.normalGeometry().size(), QSize(640, 480));
}

// The click tests of the dispatcher: a release over the button, not one pressed on it and released
// elsewhere; a click elsewhere closes a popup list, a click inside it does not.
TEST(MouseMessages, ClicksInsideAndOutsideAWindow) {
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    auto* button = new QPushButton(&window);
    button->setGeometry(10, 10, 80, 20);
    auto* list = new QWidget(&window);
    list->setGeometry(200, 50, 150, 200);
    auto* inList = new QWidget(list);
    inList->setGeometry(10, 10, 50, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto input = [](QWidget* target, QEvent::Type type, QPoint position) {
        plat::HookedInput hooked;
        hooked.target = target;
        hooked.type = type;
        hooked.button = Qt::LeftButton;
        hooked.position = position;
        return hooked;
    };
    const QEvent::Type release = QEvent::MouseButtonRelease;
    EXPECT_TRUE(IsMouseMessageInWindow(input(button, release, {5, 5}), button, {release}));
    EXPECT_FALSE(IsMouseMessageInWindow(input(button, release, {120, 5}), button, {release}))
        << "pressed on the button, released elsewhere";
    EXPECT_FALSE(IsMouseMessageInWindow(input(button, QEvent::MouseButtonPress, {5, 5}), button, {release}));
    EXPECT_FALSE(IsMouseMessageInWindow(input(list, release, {5, 5}), button, {release}));

    EXPECT_TRUE(IsMouseMessageOutsideWindow(input(button, release, {5, 5}), list, {release}));
    EXPECT_FALSE(IsMouseMessageOutsideWindow(input(inList, release, {5, 5}), list, {release}))
        << "a click inside the list";
    EXPECT_FALSE(IsMouseMessageOutsideWindow(input(&window, release, {250, 100}), list, {release}))
        << "another window's point that lies over the list";
    EXPECT_TRUE(IsMouseMessageOutsideWindow(input(&window, release, {20, 250}), list, {release}));
}

} // namespace
