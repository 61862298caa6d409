#pragma once

#include <cstdint>
#include <string>

// The users view's statements in its normal mode (the duplicates mode comes with the view).

// The rows from the start id on, only the operator's firm's for an operator bound to a firm (0 =
// none): "WHERE u.id>=500 AND u.firm='7' ".
std::string BuildUsersRowCondition(int startId, std::uint32_t operatorFirmId);
// The number of users the select gives without its page limit. It joins the departments as the
// select does, so that the department filter field (dm.name) works here too.
std::string BuildUsersCount(const std::string& rowCondition, const std::string& filterSql);
// The 50 fields of each user; notDefined names a missing firm, department, work group or door group;
// page size 0 reads every row.
std::string BuildUsersSelect(const std::string& notDefined, const std::string& rowCondition,
                             const std::string& filterSql, int pageSize);
