#pragma once

#include <string_view>

#include <QFont>
#include <QStringList>

namespace plat {

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;

// Makes the faces the screens were designed with available where this machine has them: Wine's
// Tahoma and MS Sans Serif (fonts-wine installs them outside fontconfig's folders) are registered
// with Qt, and the other faces get metric-compatible or look-alike substitutes. Call once after the
// application object exists; the program runs, with plainer fonts, when none of them is installed.
void LoadBundledFonts();

// A font as the drawing code asks for it by face name and height. A positive height is the cell
// height in pixels (ascent + descent): the pixel size whose metrics come closest is chosen for the
// face actually used. A negative height is the character (em) height in pixels; 0 a default size.
// Weight on the 0-1000 scale (0 counts as normal).
QFont FontFromLogfont(std::string_view face, int height, int weight = kFontWeightNormal, bool italic = false);

// The faces tried for a request, best first; the face itself when nothing is known about it.
QStringList FontSubstitutes(std::string_view face, int height, int weight = kFontWeightNormal);

// The dialogs' font: 8-point MS Sans Serif at 96 dpi (an 11-pixel em).
QFont DialogFont();

} // namespace plat
