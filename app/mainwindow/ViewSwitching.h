#pragma once

#include <string>

// Set while "button_saveAndReload" fills the view shown again: its filter rules and the worktime
// sheet's dates stay as they are.
extern bool g_reloadingView;

// The filter condition of the rules now in the filter rules panel, for the view shown (empty for a
// view that cannot be filtered); before the reports and a reload use it.
void RefreshCurrentFilterSql();

// The main list's column-name callback: the column id's name, empty for a negative id.
std::string FormatColumnIdHeader(int columnId);
