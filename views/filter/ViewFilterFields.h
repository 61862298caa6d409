#pragma once

#include "ui/list/ListPopupSettings.h"
#include "views/filter/FilterField.h"

#include <string>
#include <string_view>
#include <vector>

// The id and language key of one field a view offers.
struct FilterFieldKey {
    int filterId;
    const char* key;
};

// The fields a view offers, in menu order; none for a view that cannot be filtered.
const std::vector<FilterFieldKey>& FilterFieldKeys(int view);
bool IsFilterableView(int view);
// The fields with their texts in the operator's language.
std::vector<FilterField> BuildViewFilterFields(int view, const TextLookup& text);
