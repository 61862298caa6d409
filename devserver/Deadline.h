#pragma once

#include <algorithm>
#include <chrono>

// A point in time by which a wait must end; the default one never expires.
class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    Deadline() = default;
    static Deadline At(Clock::time_point end) {
        Deadline deadline;
        deadline.m_bounded = true;
        deadline.m_end = end;
        return deadline;
    }
    static Deadline After(int milliseconds) {
        return At(Clock::now() + std::chrono::milliseconds(milliseconds));
    }

    bool IsBounded() const { return m_bounded; }
    // Meaningful only when bounded.
    Clock::time_point End() const { return m_end; }
    bool HasPassed() const { return m_bounded && Clock::now() >= m_end; }

    // Milliseconds left for poll(): -1 when unbounded, 0 once expired.
    int RemainingMs() const {
        if (!m_bounded)
            return -1;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_end - Clock::now());
        return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
    }

private:
    bool m_bounded = false;
    Clock::time_point m_end{};
};
