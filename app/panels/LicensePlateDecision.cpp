/*
 * Builds the SQL texts of an unrecognised-plate decision and runs them on server slot 0.
 * OpenBarrier connects, opens the slot and calls the barrier procedure. It then polls the camera's
 * lastlicenseplates row until popup reads 2 or the wait runs out, and sets popup back to 0 once
 * decided. RefuseEntry only sets popup to 0. The statement builders escape every string value, and
 * the injected pause lets the poll loop run without really sleeping.
 */
#include "app/panels/LicensePlateDecision.h"

#include "common/SqlText.h"
#include "net/CQuerySequence.h"
#include "net/CServerConnection.h"
#include "net/CSqlRow.h"
#include "platform/core/Clock.h"

#include <thread>

namespace {

constexpr int kSlot = 0;
constexpr unsigned kDecidedPopup = 2;

// Only ASCII letters and digits pass, so every byte of a multi-byte UTF-8 character is dropped:
// "ÁBC-123" keeps "BC123".
bool IsPlateCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): "é1" is the bytes C3 A9 31,
// of which only A9 is a continuation, so the count is 2.
std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

} // namespace

std::string KeepPlateCharacters(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (IsPlateCharacter(c))
            kept += c;
    }
    return kept;
}

std::string DropNoteQuotes(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (c != '\'' && c != '"')
            kept += c;
    }
    return kept;
}

// The note must have strictly more than kShortestRefusedNote characters: with 4, "abcd" fails and
// "abcde" passes.
bool IsNoteLongEnough(std::string_view trimmedNote) {
    return CharacterCount(trimmedNote) > kShortestRefusedNote;
}

std::string BarrierCallStatement(const UnknownPlate& plate, std::string_view typedPlate,
                                 std::string_view note) {
    // The ids go in unquoted as numbers; the plate, snapshot path and note are quoted and escaped,
    // in the order the procedure takes them.
    return "call LPRProcessingData(" + std::to_string(plate.cameraId) + ", " + std::to_string(plate.doorId) +
           ", " + std::to_string(plate.openDoorId) + ", '" + EscapeSqlString(typedPlate) + "', '" +
           EscapeSqlString(plate.snapshotPath) + "', '" + EscapeSqlString(note) + "')";
}

std::string DecisionPollStatement(unsigned cameraId) {
    return "select `popup`, `result` from `lastlicenseplates` where `camId`=" + std::to_string(cameraId) +
           " limit 1";
}

std::string DecisionDoneStatement(unsigned cameraId) {
    return "update `lastlicenseplates` set `popup`=0 where `camId`=" + std::to_string(cameraId);
}

std::string RefuseEntryStatement(unsigned cameraId) {
    return "update lastlicenseplates set popup=0 where camId=" + std::to_string(cameraId);
}

LicensePlateDecision::LicensePlateDecision(CServerConnection& connection, UnknownPlate plate, Pause pause)
    : m_connection(connection), m_plate(std::move(plate)), m_pause(std::move(pause)) {
    // Calling an empty std::function throws bad_function_call, so a default sleep takes the place
    // of an empty Pause.
    if (!m_pause)
        m_pause = [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); };
}

BarrierAnswer LicensePlateDecision::OpenBarrier(std::string_view typedPlate, std::string_view note) {
    BarrierAnswer answer;
    if (!m_connection.Connect()) {
        answer.write = ServerWrite::ConnectFailed;
        return answer;
    }
    CQuerySequence sequence(m_connection, kSlot);
    if (!sequence.OpenSlot()) {
        answer.write = ServerWrite::SlotFailed;
        return answer;
    }
    const plat::Clock& clock = plat::CurrentClock();
    // The wait is measured from just before the procedure call, so a slow call uses up part of
    // kAnswerWait.
    const auto called = clock.Monotonic();
    if (!sequence.Query(BarrierCallStatement(m_plate, typedPlate, note))) {
        answer.write = ServerWrite::StatementFailed;
        return answer;
    }
    // Each loop polls first and pauses only after a miss. With 100 ms pauses and a 2999 ms limit,
    // there are about 30 polls when each poll returns at once. After that the answer comes back
    // with decided false and write still Done.
    while (!PollAnswer(sequence, answer) && clock.Monotonic() - called < kAnswerWait)
        m_pause(kPollPause);
    return answer;
}

bool LicensePlateDecision::PollAnswer(CQuerySequence& sequence, BarrierAnswer& answer) {
    CSqlRow row;
    // A failed read or an empty result counts as not yet decided, so the caller's loop keeps
    // polling.
    if (!sequence.Read(DecisionPollStatement(m_plate.cameraId)) || !sequence.FetchRow(row))
        return false;
    const bool decided = row.Unsigned(0) == kDecidedPopup;
    const std::string result = row.Text(1);
    // The remaining rows are read off before the next statement is sent on the same sequence.
    while (sequence.FetchRow(row)) {
    }
    if (!decided)
        return false;
    answer.decided = true;
    answer.resultKey = result;
    // The decision stands whether or not the server takes the mark.
    sequence.Query(DecisionDoneStatement(m_plate.cameraId));
    return true;
}

ServerWrite LicensePlateDecision::RefuseEntry() {
    if (!m_connection.Connect())
        return ServerWrite::ConnectFailed;
    CQuerySequence sequence(m_connection, kSlot);
    if (!sequence.OpenSlot())
        return ServerWrite::SlotFailed;
    // A refusal does not wait for any answer; it only reports how the single update went.
    return sequence.Query(RefuseEntryStatement(m_plate.cameraId)) ? ServerWrite::Done
                                                                  : ServerWrite::StatementFailed;
}
