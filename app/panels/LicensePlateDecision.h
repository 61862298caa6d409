#pragma once

#include "app/panels/ServerWrite.h"
#include "app/panels/UnknownPlate.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

class CQuerySequence;
class CServerConnection;

// The operator's decision on an unrecognised plate, without the popup's widgets: the texts the popup
// lets through, the server's barrier procedure with the wait for its answer, and the refusal.

// The plate as the server takes it: letters a-z, A-Z and digits only.
std::string KeepPlateCharacters(std::string_view text);
// The note without apostrophes and double quotes.
std::string DropNoteQuotes(std::string_view text);
// A note of at most this many characters (not bytes) does not explain an opened barrier.
inline constexpr std::size_t kShortestRefusedNote = 4;
bool IsNoteLongEnough(std::string_view trimmedNote);

std::string BarrierCallStatement(const UnknownPlate& plate, std::string_view typedPlate,
                                 std::string_view note);
std::string DecisionPollStatement(unsigned cameraId);
std::string DecisionDoneStatement(unsigned cameraId);
std::string RefuseEntryStatement(unsigned cameraId);

struct BarrierAnswer {
    ServerWrite write = ServerWrite::Done;
    // The server answered within the wait; then the popup closes.
    bool decided = false;
    // The language key the server chose for the operator, or empty.
    std::string resultKey;
};

class LicensePlateDecision {
public:
    using Pause = std::function<void(std::chrono::milliseconds)>;
    static constexpr std::chrono::milliseconds kPollPause{100};
    // The answer is waited for until this much time has passed since the call.
    static constexpr std::chrono::milliseconds kAnswerWait{2999};

    // The pause between polls blocks the calling thread unless another is given.
    LicensePlateDecision(CServerConnection& connection, UnknownPlate plate, Pause pause = {});

    // The barrier procedure with the typed plate and the note (trimmed by the caller), then the wait
    // for its answer (popup 2), which is marked done; on slot 0.
    BarrierAnswer OpenBarrier(std::string_view typedPlate, std::string_view note);
    // The camera's row is marked done without opening anything; on slot 0.
    ServerWrite RefuseEntry();

private:
    bool PollAnswer(CQuerySequence& sequence, BarrierAnswer& answer);

    CServerConnection& m_connection;
    UnknownPlate m_plate;
    Pause m_pause;
};
