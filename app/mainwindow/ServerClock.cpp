/*
 * Holds the main window's server clock and its helpers: reading the server's time on a connection
 * slot, the event view's period after the day turns, where the clock text is drawn, and the plate
 * popup's repeat check.
 */
#include "app/mainwindow/ServerClock.h"

#include "common/DateTime.h"
#include "net/CQuerySequence.h"
#include "net/CSqlRow.h"

#include <algorithm>

namespace {

constexpr int kClockSlot = 3;
constexpr int kRightInset = 4;
constexpr int kSizeGripRoom = 16;

} // namespace

void CServerClock::Tick(const TimeReader& readServerTime) {
    // The counter runs 0, 1, …, 59 and back to 0. The tick that finds it at 0 reads the server;
    // each of the other 59 ticks adds one second.
    const bool readNow = m_tickCount == 0;
    if (++m_tickCount >= kTicksPerReading)
        m_tickCount = 0;
    if (!readNow) {
        if (HasTime())
            AddSecondsToDateTime(m_time, 1);
        return;
    }
    // A missing reader, a failed read or a result with year 0 leaves the time unchanged, and the
    // time is not advanced on that tick either.
    if (const std::optional<SYSTEMTIME> time = readServerTime ? readServerTime() : std::nullopt;
        time && time->wYear != 0)
        m_time = *time;
}

std::string CServerClock::Text() const {
    return FormatDateTime(m_time);
}

std::optional<SYSTEMTIME> ReadServerTime(CServerConnection& connection) {
    CQuerySequence sequence(connection, kClockSlot);
    CSqlRow row;
    if (!sequence.Open() || !sequence.Read("SELECT NOW()") || !sequence.FetchRow(row))
        return std::nullopt;
    const SYSTEMTIME time = ParseDateTimeLocal(row.Text(0));
    if (time.wYear == 0)
        return std::nullopt;
    return time;
}

std::optional<DateRange> DayRollOverRange(const SYSTEMTIME& pickerFrom, const SYSTEMTIME& pickerTo,
                                          const SYSTEMTIME& clock) {
    if (clock.wYear == 0)
        return std::nullopt;
    const auto sameDay = [&clock](const SYSTEMTIME& picker) {
        return picker.wYear == clock.wYear && picker.wMonth == clock.wMonth && picker.wDay == clock.wDay;
    };
    if (sameDay(pickerFrom) && sameDay(pickerTo))
        return std::nullopt;
    DateRange range;
    range.from = clock;
    range.from.wHour = range.from.wMinute = range.from.wSecond = range.from.wMilliseconds = 0;
    // `to` is copied from `from`, so it keeps zero milliseconds and the day ends at 23:59:59.000.
    range.to = range.from;
    range.to.wHour = 23;
    range.to.wMinute = 59;
    range.to.wSecond = 59;
    return range;
}

QPoint ClockTextPosition(const QRect& client, bool maximized, int minX, int filterAreaHeight, int textWidth) {
    const int right = std::max(client.right() + 1 - kRightInset - (maximized ? 0 : kSizeGripRoom), minX);
    return {right - textWidth, client.bottom() + 1 - filterAreaHeight + 1};
}

bool CLicensePlateWatch::TakePlate(unsigned cameraId, const std::string& time) {
    // The same camera and time as the last plate is a repeat. Any other pair replaces the one
    // remembered.
    if (cameraId == m_lastCameraId && time == m_lastTime)
        return false;
    m_lastCameraId = cameraId;
    m_lastTime = time;
    return true;
}
