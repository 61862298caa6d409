#pragma once

#include <vector>

class QWidget;

// Sizes a window's labels, buttons, check boxes, date pickers, read-only fields and combos (to their
// widest item) to their texts in the program's font (the window's layout in dialog units assumes a
// narrower font) and makes room for them in their rows (FitRowsToTexts). Controls taller than a few lines
// (lists) and the `obstacles` (the close box) stay where they are and bound the rows beside them: no
// control is put over them or past the window's edge. Hidden controls are fitted as shown ones, so that
// one shown later finds its room. Safe to call again: controls that fit are left alone.
void FitControlsToTexts(QWidget& window, const std::vector<const QWidget*>& obstacles = {});
// How wide the window must be for FitControlsToTexts to keep every text within it; its own width when
// that is enough.
int WindowWidthForTexts(QWidget& window, const std::vector<const QWidget*>& obstacles = {});
