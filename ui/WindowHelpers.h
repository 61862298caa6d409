#pragma once

#include <string_view>

class QPainter;
class QRect;
class QWidget;

// The busy cursor over the whole program while `on`; switching on twice needs one switch off, and
// switching off what is off changes nothing. UI thread only.
void SetBusyCursor(bool on);
bool IsBusyCursorOn();

// Cuts the part of `window` that `other` covers out of `window`'s visible shape, so that `other`
// (a list laid over it, say) shows through; with `other` hidden the whole window shows again. Both
// may be children of one window or windows of their own. Nothing happens when either is missing.
void ExcludeWindowFromRegion(QWidget* window, QWidget* other);

// The dotted focus frame inside `rect` of a self-painted control that has the keyboard focus, once the
// operator moves the focus with the keyboard (as the style shows it on its own controls), so that he
// sees where Tab has gone.
void PaintKeyboardFocus(QPainter& painter, const QWidget& control, const QRect& rect, bool hasFocus);

// Put the (UTF-8) text on the clipboard as plain text.
void CopyTextToClipboard(std::string_view text);
void CopyStringToClipboard(std::string_view text);
