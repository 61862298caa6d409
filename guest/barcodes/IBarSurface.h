#pragma once

#include "platform/core/Colorref.h"

// Where a code's bars and modules are drawn, in device pixels. A print job's page is one; the codes
// know nothing else of printing.
class IBarSurface {
public:
    virtual ~IBarSurface() = default;

    // Fills [left, right) x [top, bottom) exactly, without smoothing.
    virtual void FillRect(int left, int top, int right, int bottom, COLORREF colour) = 0;
};
