#pragma once

#include "views/frame/MainListView.h"

#include <array>
#include <cstdint>

// The main window's views in the order of their buttons in the bar: the view's number is its place.
struct ViewCatalogueEntry {
    int buttonId;
    int iconId;
    const char* titleKey;
    // The view is offered when the operator's view rights have any of these bits.
    std::uint32_t viewRightMask;
    // The bit of the edit rights that lets the operator change the view's rows; 0 for a view that is
    // never edited.
    std::uint32_t editRightMask;
    const char* mainTable;
    // The view's column ids, first to last.
    int firstColumnId;
    int lastColumnId;
};

extern const std::array<ViewCatalogueEntry, kViewCount> kViewCatalogue;

// The entry of a view; null outside 0..16.
const ViewCatalogueEntry* CatalogueEntry(int view);
// -1 when the button id belongs to no view.
int ViewOfButton(int buttonId);
// The operator may edit the view's rows (by the edit rights of the session).
bool MayEditView(int view, std::uint32_t editRights);
