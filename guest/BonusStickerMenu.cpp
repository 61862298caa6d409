#include "guest/BonusStickerMenu.h"

// The bonus sticker flow comes with the guest screens; until then the command does nothing.
void RunBonusStickers(QWidget* /*mainWindow*/) {}
