/*
 * Opens paths and addresses through QDesktopServices. CurrentShellOpener returns an installed
 * opener or the Qt one held here, and SetShellOpener swaps it atomically and returns the previous
 * one.
 */
#include "platform/qt/QtShellOpener.h"

#include <atomic>

#include <QByteArray>
#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace plat {
namespace {

std::atomic<IShellOpener*> g_shellOpener{nullptr};
QtShellOpener g_qtShellOpener;

} // namespace

bool QtShellOpener::OpenPath(const std::string& path) {
    // Making a file URL from the path encodes spaces and other special characters for the desktop.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool QtShellOpener::OpenAddress(const std::string& address) {
    // Tolerant reading keeps the address's own percent-encoding instead of encoding it again.
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(address), QUrl::TolerantMode);
    // An address that does not parse returns false without asking the desktop.
    return url.isValid() && QDesktopServices::openUrl(url);
}

IShellOpener& CurrentShellOpener() {
    IShellOpener* installed = g_shellOpener.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : g_qtShellOpener;
}

IShellOpener* SetShellOpener(IShellOpener* opener) {
    return g_shellOpener.exchange(opener, std::memory_order_acq_rel);
}

} // namespace plat
