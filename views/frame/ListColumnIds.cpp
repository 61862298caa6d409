/*
 * Maps a list column id to its enumerator's name, stringified from the same X-macro list so names
 * and ids stay in step; ids out of range give "".
 */
#include "views/frame/ListColumnIds.h"

#include <array>

namespace {

constexpr std::array<const char*, kListColumnIdCount> kNames = {
#define KORVANTA_LIST_COLUMN_NAME(name) #name,
    KORVANTA_LIST_COLUMN_IDS(KORVANTA_LIST_COLUMN_NAME)
#undef KORVANTA_LIST_COLUMN_NAME
};

} // namespace

const char* GetListColumnIdName(int id) {
    if (id < 0 || id >= kListColumnIdCount)
        return "";
    return kNames[static_cast<std::size_t>(id)];
}
