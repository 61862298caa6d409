#pragma once

class QString;
class QWidget;

// Tooltips that show their text as it stands. Qt takes a tooltip for rich text whenever
// Qt::mightBeRichText says so (a known tag after the first '<' of the first line, or an "&lt;"
// anywhere), and rich text loads every <img src> it names from the local file system. Texts from the
// server, a device or a file go through here before they become a tooltip.

// The text to give Qt as the tooltip: the text itself where Qt takes it for plain text; otherwise the
// text escaped into a paragraph that keeps its spaces and lines, so that it still shows on one line.
QString PlainToolTipText(const QString& text);

// Sets the widget's tooltip to show `text`. A screen reader reads the widget's tooltip as its
// description when it has none of its own: where the tooltip had to be escaped, the text itself
// becomes the description, so that the screen reader still reads what is shown.
void SetPlainToolTip(QWidget& widget, const QString& text);
