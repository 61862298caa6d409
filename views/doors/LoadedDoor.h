#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A door as the fill loaded it: its id, its alternate trigger door, and the stored values of the
// cells whose texts cannot carry every value back (a value without a choice entry of its own), with
// the text each cell showed. A cell the operator did not change writes its stored value back.
struct LoadedDoor {
    struct Value {
        int columnId;
        std::string text;
        std::int64_t value;
    };

    std::uint32_t id = 0;
    std::uint32_t alternateTriggerDoorId = 0;
    // The tape cell as the fill showed it.
    std::string tapeText;
    std::vector<Value> values;

    void Keep(int columnId, std::string text, std::int64_t value);
    // The stored value while the cell still shows its loaded text, else the value read from the cell.
    std::int64_t ValueOf(int columnId, std::string_view cell, std::int64_t fromCell) const;
};
