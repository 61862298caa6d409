#pragma once

#include "platform/qt/ISoundPlayer.h"

#include <memory>

class QSoundEffect;

// Event sounds through one sound effect that each new file replaces; the notice sound is the
// desktop's bell.
class QtSoundPlayer final : public ISoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    void PlayFile(const std::string& path) override;
    void PlayNotice() override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};
