#include "app/monitor/QtSoundPlayer.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::PlayFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    // A missing file plays nothing, and no default sound stands in for it.
    if (!QFileInfo::exists(file))
        return;
    if (m_effect == nullptr)
        m_effect = std::make_unique<QSoundEffect>();
    m_effect->stop();
    m_effect->setSource(QUrl::fromLocalFile(file));
    m_effect->play();
}

void QtSoundPlayer::PlayNotice() {
    QApplication::beep();
}
