#pragma once

class QFontMetrics;
class QString;

// The width a line of text needs to show whole: its advance, and as far as its own first or last glyph
// reaches out of it (an italic "f", a "j"). Only those two can: the font's least bearings, taken
// instead, count a text that shows whole for cut.
int WholeTextWidth(const QFontMetrics& metrics, const QString& text);
