#pragma once

#include <QPixmap>

// The program's icon resource `iconResourceId` at the given size (from ":/icons/<id>.png", or .ico),
// or a null pixmap when the program has no such icon.
QPixmap LoadIconResource(int iconResourceId, int width, int height);
