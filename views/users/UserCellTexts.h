#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The users view's own cell texts, and how the save reads them back.

// Sex 1 shows the male text, 2 the female text, anything else a blank.
std::string SexText(std::uint32_t sex, const std::string& male, const std::string& female);
// Back from the cell: empty 0, exactly the male text 1, any other text 2.
std::uint32_t ReadSex(std::string_view cell, const std::string& male);
// The access-mode entry of the stored mode; modes past the list's end show its last entry.
std::string AccessModeText(std::uint32_t mode, const std::vector<std::string>& modes);
// A card code's upper and lower 16 bits ("16..31bit", "0..15bit").
std::string CardCodeHighHalf(std::uint32_t cardCode);
std::string CardCodeLowHalf(std::uint32_t cardCode);
// Where the user (or the user's vehicle) is: the area as an id reference, the outside text for 0.
std::string PresenceText(std::uint32_t areaId, const std::string& areaName, const std::string& outside);
// The digit of a one-digit choice ("[1] Igen"); `empty` for an empty cell.
std::uint32_t ReadChoiceDigit(std::string_view cell, std::uint32_t empty = 0);
// The Bluetooth range: the number in the cell, at most 100.
std::uint32_t ReadBluetoothRange(std::string_view cell);
// An override column's chosen area: only a choice entry counts (the blank entry is no choice).
std::optional<std::uint32_t> ReadOverrideArea(std::string_view cell);
