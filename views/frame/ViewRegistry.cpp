/*
 * Keeps one definition maker per view number in a function-local static array and calls it on
 * request to make a new definition.
 */
#include "views/frame/ViewRegistry.h"

#include "views/frame/MainListView.h"
#include "views/frame/ViewDefinition.h"

#include <array>

namespace {

std::array<ViewDefinitionMaker, kViewCount>& Makers() {
    // Built on first use, so a registration made during other static initialisation still finds
    // the array ready.
    static std::array<ViewDefinitionMaker, kViewCount> makers;
    return makers;
}

} // namespace

void RegisterViewDefinition(int view, ViewDefinitionMaker maker) {
    if (view >= 0 && view < kViewCount)
        Makers()[static_cast<std::size_t>(view)] = std::move(maker);
}

std::unique_ptr<ViewDefinition> MakeViewDefinition(int view) {
    // An unregistered slot holds an empty std::function, which would throw if called, so it gives
    // null instead.
    if (view < 0 || view >= kViewCount || !Makers()[static_cast<std::size_t>(view)])
        return nullptr;
    return Makers()[static_cast<std::size_t>(view)]();
}
