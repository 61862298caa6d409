#pragma once

#include "ui/scrollbars/CSkinScrollBar.h"

// The painted bar along a list's bottom edge.
class CSkinHorizontalScrollbar : public CSkinScrollBar {
    Q_OBJECT

public:
    explicit CSkinHorizontalScrollbar(QWidget* parent = nullptr)
        : CSkinScrollBar(CSkinScrollBarLogic::Orientation::Horizontal, parent) {}
};
