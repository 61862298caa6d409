#pragma once

#include "editors/frame/EditorSavers.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class IListRows;

// What the week editors share of storing a week: its rules deleted and its seven days inserted again,
// in one transaction with audit rows, so that a failure leaves the stored week as it was.

// The week list's column 0: each row's date.
inline constexpr int kDateColumn = 0;

// The group's rules of the days from `firstDay` to `lastDay` ("YYYY-MM-DD", both inclusive).
std::string BuildRulesRangeDelete(std::string_view table, std::uint32_t groupId, std::string_view firstDay,
                                  std::string_view lastDay);
// The group's rule in force on `day`: its latest row on or before the day, with `validFrom` first and
// then the named fields.
std::string BuildRuleOnDaySelect(std::string_view table, std::string_view fields, std::uint32_t groupId,
                                 std::string_view day);

// The replacement of the week the list's rows show: the group's rules of their days deleted, with
// the panel's error text; the caller adds the inserts. Nothing to send for a list without rows.
SetReplacement WeekDeletion(std::string_view table, std::uint32_t groupId, const IListRows& rows,
                            std::string_view errorText);

// Settles the shown week's pending edits. Nothing pending: the flags are cleared. Otherwise the
// operator is asked (unless silent, which answers Yes): Cancel keeps the edits (false), No drops their
// marks (the rows keep their texts), Yes stores the week's replacement; a failed save keeps the edits
// pending (false). A save that is not silent ends with the "saved" notice.
bool SettleWeekEdits(EditorSaveContext& context, IListRows& rows, bool silent,
                     const std::function<SetReplacement()>& replacement);
