/*
 * Chooses the main window's opening placement from the stored values, and writes the running
 * window's values back. ChooseWindowPlacement starts from a default centred on the primary screen
 * and replaces each value that was stored. It then rejects the result as a whole when a value is
 * out of range or the rectangle lies on no screen.
 */
#include "app/mainwindow/WindowPlacement.h"

#include "common/StoredValues.h"

#include <algorithm>

namespace {

constexpr int kLowestCorner = -30000;
constexpr int kSmallestWidth = 128;
constexpr int kSmallestHeight = 64;
// How much of the window must lie on a screen for the operator to reach it.
constexpr int kVisibleMargin = 32;

int Signed(std::uint32_t value) {
    // Reinterprets the stored bits as a signed 32-bit number. 4294967295 reads as -1, and a width
    // of 2147483648 or more reads as negative and so fails the size check.
    return static_cast<int>(static_cast<std::int32_t>(value));
}

WindowPlacement DefaultPlacement(const QRect& primaryScreen) {
    QRect geometry(0, 0, kDefaultWindowWidth, kDefaultWindowHeight);
    geometry.moveCenter(primaryScreen.center());
    return {geometry, true};
}

bool LiesOnAScreen(const QRect& window, const std::vector<QRect>& screens) {
    return std::any_of(screens.begin(), screens.end(), [&window](const QRect& screen) {
        const QRect common = screen.intersected(window);
        // A screen counts when it overlaps the window by at least 32 pixels in each direction, or
        // by the window's whole size when the window is smaller than that.
        return common.width() >= std::min(kVisibleMargin, window.width()) &&
               common.height() >= std::min(kVisibleMargin, window.height());
    });
}

} // namespace

WindowPlacement ChooseWindowPlacement(const StoredPlacementValues& stored, const QRect& primaryScreen,
                                      const std::vector<QRect>& screens) {
    const WindowPlacement fallback = DefaultPlacement(primaryScreen);
    WindowPlacement placement = fallback;
    // The width and height are taken as signed too, so that a huge value reads as nonsense.
    const int x = stored.x ? Signed(*stored.x) : fallback.geometry.x();
    const int y = stored.y ? Signed(*stored.y) : fallback.geometry.y();
    const int width = stored.width ? Signed(*stored.width) : fallback.geometry.width();
    const int height = stored.height ? Signed(*stored.height) : fallback.geometry.height();
    if (stored.maximized)
        placement.maximized = *stored.maximized != 0;
    if (x < kLowestCorner || y < kLowestCorner || width < kSmallestWidth || height < kSmallestHeight)
        return fallback;
    placement.geometry = QRect(x, y, width, height);
    // With no screens listed, the visibility test is skipped.
    if (!screens.empty() && !LiesOnAScreen(placement.geometry, screens))
        return fallback;
    return placement;
}

StoredPlacementValues ReadStoredPlacement() {
    return {ReadStored(stored::kWindowX), ReadStored(stored::kWindowY), ReadStored(stored::kWindowWidth),
            ReadStored(stored::kWindowHeight), ReadStored(stored::kWindowMaximized)};
}

void StoreWindowPosition(const QPoint& corner) {
    // A negative corner is stored as its 32-bit pattern, and Signed turns it back into the
    // negative value on the next start.
    WriteStored(stored::kWindowX, static_cast<std::uint32_t>(corner.x()));
    WriteStored(stored::kWindowY, static_cast<std::uint32_t>(corner.y()));
}

void StoreWindowSize(const QSize& size) {
    WriteStored(stored::kWindowWidth, static_cast<std::uint32_t>(size.width()));
    WriteStored(stored::kWindowHeight, static_cast<std::uint32_t>(size.height()));
}

void StoreWindowMaximized(bool maximized) {
    WriteStored(stored::kWindowMaximized, maximized ? 1U : 0U);
}
