#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The texts that limit a report to the workers the operator may see, spliced into its statements.

// The right flag "no department restriction" (right_flag_noDeparRestrict) of the view rights.
inline constexpr std::uint32_t kNoDepartmentRestrictionRight = 0x200000;

// " AND (SRVCheckValidatorLevelByUser(<operator's user>, <column>) > 0) " unless the operator holds the
// right above; it stands right before the list filter. `workerColumn` is "w.userId" or "u.id".
std::string BuildValidatorRestriction(std::uint32_t viewRights, std::uint32_t operatorUserId,
                                      std::string_view workerColumn);
// "u.firm = '<firm>' AND " (or "firm = '<firm>' AND " without the alias) for an operator bound to a
// firm; it stands right after WHERE.
std::string BuildFirmRestriction(std::uint32_t operatorFirmId, bool withAlias);
