/*
 * Test helper that builds a real, shown list widget for list tests. The window is owned through a
 * unique_ptr and the list is its child, so Qt deletes the list together with the window. Tests add
 * rows with AddRows, then read texts back with Column or pixels with GrabRows. AddRows and
 * GrabRows first let pending events run, so the list has laid out and painted before it is
 * inspected.
 */
#pragma once

#include "ui/list/CMyListCtrl.h"

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

// A shown window holding one list at (10, 10), 400 x 300, with columns of the given captions (ids
// 100, 101, ...) and rows of texts. The list's painted scroll bars live in the same window.
class ListHost {
public:
    explicit ListHost(const std::vector<std::string>& captions = {"Id", "Name", "Note", "Code"},
                      int columnWidth = 80)
        : window(std::make_unique<QWidget>()) {
        window->resize(460, 360);
        // The list is parented to the window, which deletes it; the raw pointer is never deleted
        // on its own.
        list = new CMyListCtrl(window.get());
        list->setGeometry(10, 10, 400, 300);
        list->Reset(ListPopupSettings{});
        // Column i gets the caption i, left alignment, the given width and the id 100 + i.
        for (std::size_t i = 0; i < captions.size(); ++i)
            list->InsertColumnWithId(static_cast<int>(i), {captions[i], ColumnAlign::Left, -1}, columnWidth,
                                     100 + static_cast<int>(i));
        window->show();
        window->activateWindow();
        // Waits until the window is on screen so geometry and painting are real; the wait's result
        // is deliberately discarded.
        static_cast<void>(QTest::qWaitForWindowExposed(window.get()));
    }

    void AddRows(const std::vector<std::vector<std::string>>& rows) {
        for (const auto& cells : rows) {
            // Each row is appended at the end. Its first cell goes in through InsertItem and the
            // rest through SetItemText, and an empty cell vector makes a row with an empty first
            // cell.
            const int row = list->InsertItem(list->GetItemCount(), cells.empty() ? std::string() : cells[0]);
            for (std::size_t column = 1; column < cells.size(); ++column)
                list->SetItemText(row, static_cast<int>(column), cells[column]);
        }
        Settle();
    }

    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        return texts;
    }

    // Lets queued repaints and layout run.
    static void Settle() {
        QApplication::processEvents();
        // The second pass handles events that the first pass posted, such as a repaint queued by a
        // layout change.
        QApplication::processEvents();
    }

    QImage GrabRows() const {
        Settle();
        return list->viewport()->grab().toImage();
    }

    std::unique_ptr<QWidget> window;
    CMyListCtrl* list = nullptr;
};
