#pragma once

// The message bar's visibility and opacity over time: shown at 192 of 255, then faded in steps of 8
// every 10 ms (192, 184, …, 8: 24 steps) and hidden. Time itself is the widget's business; this is
// the order of states.
class MessageBarFade {
public:
    static constexpr int kShownAlpha = 192;
    static constexpr int kAlphaStep = 8;
    static constexpr int kStepMs = 10;

    enum class Phase { Hidden, Shown, Fading };

    // From any phase: shown at full opacity (a show during a fade cancels the fade).
    void Show();
    // A shown bar starts fading; false when it is hidden or fading already.
    bool BeginFade();
    // One fade step: the next opacity of the sequence; after the last one the bar is hidden.
    void Step();

    Phase CurrentPhase() const { return m_phase; }
    int Alpha() const { return m_alpha; }

private:
    Phase m_phase = Phase::Hidden;
    int m_alpha = kShownAlpha;
    int m_nextAlpha = kShownAlpha;
};
