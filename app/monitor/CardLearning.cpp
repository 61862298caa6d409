/*
 * Defines the card-learning counters the UI and monitor threads share, and builds the two fixed
 * statements card learning runs.
 */
#include "app/monitor/CardLearning.h"

std::atomic<int> g_cardLearningCount{0};
std::atomic<std::uint32_t> g_cardLearningLastEventId{kUnknownEventId};

std::string BuildCardLearningReadersStatement() {
    return "SELECT `id`, `name` FROM `doors` ORDER BY (`id` & 0xfffffeff) ASC, `id` ASC";
}

std::string BuildNewestEventIdStatement() {
    return "SELECT `id` FROM `eventlist` ORDER BY `id` DESC LIMIT 1";
}
