/*
 * Keeps one process-wide neighbours pointer that is never null: it starts at a do-nothing
 * instance, and nullptr resets it to that instance.
 */
#include "views/frame/IViewNeighbours.h"

namespace {

IViewNeighbours g_nullNeighbours;
IViewNeighbours* g_neighbours = &g_nullNeighbours;

} // namespace

IViewNeighbours& ViewNeighbours() {
    return *g_neighbours;
}

void SetViewNeighbours(IViewNeighbours* neighbours) {
    g_neighbours = neighbours != nullptr ? neighbours : &g_nullNeighbours;
}
