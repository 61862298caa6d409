#pragma once

#include <algorithm>
#include <chrono>

// A point in time by which a wait must end; the default one never expires.
class Deadline {
public:
    Deadline() = default;
    static Deadline After(int milliseconds) {
        Deadline deadline;
        deadline.m_bounded = true;
        deadline.m_end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        return deadline;
    }

    // Milliseconds left for poll(): -1 when unbounded, 0 once expired.
    int RemainingMs() const {
        if (!m_bounded)
            return -1;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_end - std::chrono::steady_clock::now());
        return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
    }

private:
    bool m_bounded = false;
    std::chrono::steady_clock::time_point m_end{};
};
