#pragma once

#include "platform/qt/ISoundPlayer.h"

#include <string>
#include <vector>

// Records the sounds asked for, in order; "notice" for the desktop's notice sound.
class ScriptedSoundPlayer final : public ISoundPlayer {
public:
    void PlayFile(const std::string& path) override { m_played.push_back(path); }
    void PlayNotice() override { m_played.emplace_back("notice"); }
    const std::vector<std::string>& Played() const { return m_played; }

private:
    std::vector<std::string> m_played;
};
