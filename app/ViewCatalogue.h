#pragma once

#include <array>
#include <cstdint>

// The main window's views in the order of their buttons in the bar: the view's number is its place.
struct ViewCatalogueEntry {
    int buttonId;
    int iconId;
    const char* titleKey;
    // The view is offered when the operator's view rights have any of these bits.
    std::uint32_t viewRightMask;
};

inline constexpr int kViewCount = 17;
extern const std::array<ViewCatalogueEntry, kViewCount> kViewCatalogue;

// -1 when the button id belongs to no view.
int ViewOfButton(int buttonId);
