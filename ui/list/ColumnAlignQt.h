#pragma once

#include "ui/list/CListColumns.h"

#include <Qt>

// The horizontal alignment of a column's cells as the toolkit names it.
inline Qt::Alignment ToQtAlignment(ColumnAlign align) {
    switch (align) {
    case ColumnAlign::Right:
        return Qt::AlignRight;
    case ColumnAlign::Center:
        return Qt::AlignHCenter;
    case ColumnAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}
