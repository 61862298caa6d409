/*
 * Steps the bar through Hidden, Shown and Fading; each Step shows the pending alpha, then lowers
 * the next one, so the first fade step still shows 192 and the bar hides after showing 8.
 */
#include "ui/controls/MessageBarFade.h"

void MessageBarFade::Show() {
    m_phase = Phase::Shown;
    m_alpha = kShownAlpha;
    m_nextAlpha = kShownAlpha;
}

bool MessageBarFade::BeginFade() {
    if (m_phase != Phase::Shown)
        return false;
    m_phase = Phase::Fading;
    m_nextAlpha = kShownAlpha;
    return true;
}

void MessageBarFade::Step() {
    if (m_phase != Phase::Fading)
        return;
    m_alpha = m_nextAlpha;
    m_nextAlpha -= kAlphaStep;
    if (m_nextAlpha <= 0)
        m_phase = Phase::Hidden;
}
