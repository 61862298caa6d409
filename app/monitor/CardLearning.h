#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The users view's card learning as the main window keeps it. The chosen mode and reader travel to
// the monitor thread in the filter bar's snapshot; these are the rest.

// Cards learned since the mode was chosen.
extern std::atomic<int> g_cardLearningCount;
// The newest `eventlist` id when the reader was chosen (only newer events are learned);
// kUnknownEventId until it is known. The monitor thread moves it forward.
inline constexpr std::uint32_t kUnknownEventId = 0xFFFFFFFF;
extern std::atomic<std::uint32_t> g_cardLearningLastEventId;

// The prompt line of the reader choice.
inline constexpr const char* kChooseReaderText = "<Válasszon olvasót a feltanításhoz>";

// The doors a reader can be chosen from, in bus, node and channel order.
std::string BuildCardLearningReadersStatement();
// The newest event's id.
std::string BuildNewestEventIdStatement();
