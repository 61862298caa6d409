/*
 * Measures the width a single line of text needs to show in full. Empty text gives 0; otherwise it
 * is the advance plus only the negative side bearings of the first and last characters.
 */
#include "ui/controls/WholeTextWidth.h"

#include <algorithm>

#include <QFontMetrics>
#include <QString>

int WholeTextWidth(const QFontMetrics& metrics, const QString& text) {
    if (text.isEmpty())
        return 0;
    return metrics.horizontalAdvance(text) + std::max(0, -metrics.leftBearing(text.front())) +
           std::max(0, -metrics.rightBearing(text.back()));
}
