#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CMyListCtrl;

// The operator's column settings: one text kept in `installers`.`columnWidths`, read by every client
// of the operator. It is a run of sections, each a header and its values, all closed by ';': a width
// section "i<view>;" with one width per column in column index order (0 = hidden), and an order
// section "I<view>;" with one column index per display position. A view has one section of each kind;
// storing a view's section removes the old one and appends the new one at the end.
//
// Texts written by this program hold only digits, the two letters and semicolons. A text edited by
// hand may hold anything: it is read section by section, a value that is no plain number or is out of
// range counts as absent (the column keeps its default), and storing keeps every other view's
// sections as they are, leaving out only text that belongs to no section.

inline constexpr int kMaxSavedColumnWidth = 8192;

// The view's whole width or order section ("i3;100;0;"), empty when there is none.
std::string GetColumnWidthSection(std::string_view settings, int view);
std::string GetColumnOrderSection(std::string_view settings, int view);

// The saved width of the column at columnIndex of the view, or -1 when the view has no width
// section, the section holds fewer widths, or the width is no number in 0..kMaxSavedColumnWidth.
int GetSavedColumnWidth(std::string_view settings, int view, int columnIndex);
// The saved column order of the view when it names each of the columnCount columns exactly once.
std::optional<std::vector<int>> ReadSavedColumnOrder(std::string_view settings, int view, int columnCount);
// Applies the saved order to the list; false when there is none that fits the list.
bool ApplySavedColumnOrder(std::string_view settings, int view, CMyListCtrl& list);

// Replace the view's section by "i<view>;" + widths (or "I<view>;" + order), the list's
// GetColumnWidthsString and GetColumnOrderString ("%d;" each).
void StoreColumnWidths(std::string& settings, int view, std::string_view widths);
void StoreColumnOrder(std::string& settings, int view, std::string_view order);
