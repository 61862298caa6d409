#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QRect>

// The main window's placement as stored: the corner and size in screen pixels and the maximised
// flag ("wndX", "wndY", "wndCX", "wndCY", "wndMaximized").
struct WindowPlacement {
    QRect geometry;
    bool maximized = true;

    bool operator==(const WindowPlacement&) const = default;
};

// The stored values as read; a missing one is empty. The corner is a signed number kept in a DWORD.
struct StoredPlacementValues {
    std::optional<std::uint32_t> x;
    std::optional<std::uint32_t> y;
    std::optional<std::uint32_t> width;
    std::optional<std::uint32_t> height;
    std::optional<std::uint32_t> maximized;
};

inline constexpr int kDefaultWindowWidth = 640;
inline constexpr int kDefaultWindowHeight = 480;

// The placement to open with: 640 x 480 centred on the primary screen and maximised, each stored value
// replacing its default. Nonsense falls back to the defaults as a whole: a corner left of or above
// -30000 (a window closed while minimised), a width under 128 or a height under 64, and a window that
// would lie on none of the screens (closed on a monitor that is gone).
WindowPlacement ChooseWindowPlacement(const StoredPlacementValues& stored, const QRect& primaryScreen,
                                      const std::vector<QRect>& screens);

// The stored values, through the settings table; and the writes of the running window.
StoredPlacementValues ReadStoredPlacement();
void StoreWindowPosition(const QPoint& corner);
void StoreWindowSize(const QSize& size);
void StoreWindowMaximized(bool maximized);
