#pragma once

#include "ui/list/CMyListCtrl.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QTest>

// Double-clicks the middle of a list cell, scrolled into view first, as an operator's mouse does.
inline void DoubleClickCell(CMyListCtrl& list, int row, int columnId) {
    const int column = list.GetColumnIndexById(columnId);
    list.EnsureRowVisible(row);
    QRect cell;
    ASSERT_TRUE(list.GetCellRect(row, column, cell));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
}
