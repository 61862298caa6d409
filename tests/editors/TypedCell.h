#pragma once

#include "ui/list/CCellEditBox.h"
#include "ui/list/CMyListCtrl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

// Typed into the list's cell as the operator does: the row selected, the edit box, the text, Enter.
inline void TypeIntoCell(CMyListCtrl& list, int row, int column, const char* text) {
    list.DeselectAll();
    list.SetRowSelected(row, true); // a typed cell is one of the one selected row
    list.OpenCellEditor(row, column);
    ASSERT_TRUE(list.IsEditing());
    list.GetEditBox()->selectAll();
    QTest::keyClicks(list.GetEditBox(), QString::fromUtf8(text));
    QTest::keyClick(list.GetEditBox(), Qt::Key_Return);
    QCoreApplication::processEvents();
}
