#pragma once

#include <QLocale>

namespace plat {

// Makes Qt's own texts (the buttons of message boxes, the file chooser, the calendar's month and day
// names) speak the locale's language: Qt's translation catalogue of that language from the system's
// Qt translations folder, installed for the application in place of one installed before, and the
// locale as the default of windows made from now on. False when no catalogue of the language is
// installed; Qt's texts then stay English. UI thread.
bool UseQtTranslations(const QLocale& locale);

} // namespace plat
