#pragma once

#include <string>

class ISqlSession;
class QWidget;

// The bonus sticker command of the main window's menu: asks what to print, then issues and prints a
// sheet of bonus stickers on slot 0 of the UI thread's connection.
void RunBonusStickers(QWidget* mainWindow);

// The same on a given session, printed in the name of `printedBy`.
void RunBonusStickers(QWidget* parent, ISqlSession& session, const std::string& printedBy);
