#pragma once

#include <functional>
#include <string>
#include <vector>

// The text name of a column id ("USERS_COL_NAME"); an empty answer means the id has no name.
using ColumnNameCallback = std::function<std::string(int columnId)>;

// The id's name, or the id in decimal when there is no callback or it has no name for the id.
std::string ColumnIdName(int columnId, const ColumnNameCallback& callback);

// "3: USERS_COL_NAME": what the header shows in place of a caption while column ids are shown.
std::string ColumnIdCaption(int columnIndex, int columnId, const ColumnNameCallback& callback);

// One "%d: %s\n" line per column id, in column index order: the developer's overview of a list's
// columns that a Ctrl+Shift header click offers to copy.
std::string ColumnInfoLines(const std::vector<int>& columnIds, const ColumnNameCallback& callback);
std::string ColumnInfoQuestion(const std::string& lines);

// The Ctrl+Shift right click on a header item: caption, index, id name and width.
std::string HeaderItemInfoQuestion(const std::string& caption, int columnIndex, const std::string& idName,
                                   int width);
