#pragma once

#include "ui/scrollbars/CSkinScrollBar.h"

// The painted bar along a list's right edge (it also covers the corner below the list).
class CSkinVerticleScrollbar : public CSkinScrollBar {
    Q_OBJECT

public:
    explicit CSkinVerticleScrollbar(QWidget* parent = nullptr)
        : CSkinScrollBar(CSkinScrollBarLogic::Orientation::Vertical, parent) {}
};
