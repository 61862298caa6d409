#pragma once

#include "platform/qt/PopupMenu.h"

#include <string>
#include <string_view>
#include <vector>

// The popup menu of a choice cell. Each non-empty item becomes an entry whose command id is its
// position + 1 (an empty item keeps its position but shows nothing); the entry equal to the cell's
// text is checked. More items than `chunkSize` are split into submenus of chunkSize items, each
// named after its first item followed by " ->".
plat::PopupMenu BuildChoiceMenu(const std::vector<std::string>& items, std::string_view cellText,
                                int chunkSize);

// A chosen " " stands for the empty text.
std::string StoredChoiceText(std::string chosen);
