/*
 * Keeps loaded values per column and gives them back only while the cell text is unchanged.
 */
#include "views/doors/LoadedDoor.h"

void LoadedDoor::Keep(int columnId, std::string text, std::int64_t value) {
    values.push_back({columnId, std::move(text), value});
}

// Only a column's first kept value is checked.
std::int64_t LoadedDoor::ValueOf(int columnId, std::string_view cell, std::int64_t fromCell) const {
    for (const Value& loaded : values) {
        if (loaded.columnId == columnId)
            return loaded.text == cell ? loaded.value : fromCell;
    }
    return fromCell;
}
