#pragma once

class QWidget;

// The bonus sticker command of the main window's menu: issues and prints a sheet of bonus stickers.
void RunBonusStickers(QWidget* mainWindow);
