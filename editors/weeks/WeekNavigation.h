#pragma once

// Which week a week editor shows, and what a move of its year picker or week slider does. The
// week last loaded is stored; a move loads the new week when the list holds no pending edits, and
// otherwise is undone (the controls go back to the stored week) and the pending edits are settled
// first, with the operator's question. After Yes or No the next move loads normally; after Cancel
// the edits stay pending.
class WeekNavigation {
public:
    struct Week {
        int year = 0;
        int week = 0;

        bool operator==(const Week&) const = default;
    };
    enum class Step {
        kLoad,   // load the requested week, which is now the stored one
        kSettle, // put the controls back to Stored(), then settle the pending edits
    };

    // Nothing loaded yet: the stored week is -1 of the current year.
    explicit WeekNavigation(int currentYear) : m_stored{currentYear, -1} {}

    // The controls now show `requested`.
    Step Request(Week requested, bool pendingEdits);
    Week Stored() const { return m_stored; }
    bool HasLoaded() const { return m_stored.week >= 0; }

    // The week "<" and ">" move to; the same week at the ends of the range.
    static int PreviousWeek(int week);
    static int NextWeek(int week);

private:
    Week m_stored;
};
