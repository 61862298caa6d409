#pragma once

#include "common/SystemTime.h"

#include <functional>
#include <optional>
#include <string>

#include <QPoint>
#include <QRect>

class CServerConnection;

// The main window's clock: the server's local time, read on the first tick and on every 60th tick
// after it, and counted forward by a second on the ticks between. A reading that fails leaves the
// time as it was; until one succeeds the clock has no time (year 0) and is not drawn.
class CServerClock {
public:
    static constexpr int kTicksPerReading = 60;

    // The server's time now, or nothing when it could not be read.
    using TimeReader = std::function<std::optional<SYSTEMTIME>()>;

    // One tick of the one-second timer.
    void Tick(const TimeReader& readServerTime);

    const SYSTEMTIME& Time() const { return m_time; }
    bool HasTime() const { return m_time.wYear != 0; }
    // The tick counter, 0..59: 0 means the next tick reads the server's time.
    int TickCount() const { return m_tickCount; }
    // "YYYY-MM-DD hh:mm:ss" of the time.
    std::string Text() const;

private:
    SYSTEMTIME m_time;
    int m_tickCount = 0;
};

// The server's local time by "SELECT NOW()" on slot 3 of the connection; nothing when the server
// cannot be reached, the slot not opened or no row comes.
std::optional<SYSTEMTIME> ReadServerTime(CServerConnection& connection);

// The event view's period when the day has turned: when the date of either picker differs from the
// clock's, the clock's day from 00:00:00.000 to 23:59:59; nothing otherwise (or without a clock).
struct DateRange {
    SYSTEMTIME from;
    SYSTEMTIME to;
};
std::optional<DateRange> DayRollOverRange(const SYSTEMTIME& pickerFrom, const SYSTEMTIME& pickerTo,
                                          const SYSTEMTIME& clock);

// Where the clock text of the given width is drawn in the client rectangle: its right edge 4 pixels
// in from the right (16 more when the window is not maximised, clear of the size grip) but never
// left of `minX` (the end of the widgets under the list); its top 1 pixel into the filter area.
QPoint ClockTextPosition(const QRect& client, bool maximized, int minX, int filterAreaHeight, int textWidth);

// The unrecognised-plate popup's bookkeeping: a plate is shown once per camera and time, and no
// lookup runs while a popup is open or after the operator switched the popups off.
class CLicensePlateWatch {
public:
    // Whether a lookup may run now.
    bool MayLookUp() const { return !m_busy; }
    void BeginLookUp() { m_busy = true; }
    // A row came: true when it is a plate not shown before (it is then remembered as the last one).
    bool TakePlate(unsigned cameraId, const std::string& time);
    // The lookup or its popup ended; `popupsOff` keeps the lookups off for the rest of the run.
    void EndLookUp(bool popupsOff) { m_busy = popupsOff; }

private:
    bool m_busy = false;
    unsigned m_lastCameraId = 0;
    std::string m_lastTime;
};
