/*
 * Swaps the application's Qt translator for one loaded for a locale from Qt's translations folder.
 * A function-local static holds the one translator this code installed, so the next call can
 * remove it before loading another. The default locale is set first, whether or not the load then
 * succeeds.
 */
#include "platform/qt/QtTranslations.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace plat {
namespace {

std::unique_ptr<QTranslator>& InstalledTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool UseQtTranslations(const QLocale& locale) {
    QLocale::setDefault(locale);
    std::unique_ptr<QTranslator>& installed = InstalledTranslator();
    // The old translator is removed before the new one loads, so a failed load leaves no catalogue
    // from this code installed.
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    // "qt" is the catalogue that gathers Qt's modules (qtbase and the others) for a language.
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace plat
