#pragma once

#include <string>

// Plays sound files without waiting; a new sound replaces the one playing, and a missing or
// unplayable file plays nothing. UI thread only. A test's player records what it was asked to play.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void PlayFile(const std::string& path) = 0;
    // The desktop's notice sound.
    virtual void PlayNotice() = 0;
};
