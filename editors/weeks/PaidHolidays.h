#pragma once

#include "editors/frame/EditorSavers.h"
#include "platform/core/Colorref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IPrompter;
class ISqlSession;

// The paid holidays as the work group editor marks and edits them: system-wide days off, each with a
// name and perhaps a make-up working day, one `payedholidays` row per date.
class PaidHolidays {
public:
    // What a shown day is: a paid holiday, the make-up working day of one, or both.
    struct DayFlags {
        bool holiday = false;
        bool makeUp = false;

        bool operator==(const DayFlags&) const = default;
    };
    // A holiday as its dialog edits it.
    struct Holiday {
        std::string date;
        // Empty when the holiday has no make-up day.
        std::string makeUpDate;
        std::string name;
        bool stored = false;
    };
    // A holiday whose make-up day a date is.
    struct MadeUp {
        std::string date;
        std::string note;
    };

    static constexpr COLORREF kMakeUpDayColour = 0x40FF80;
    static constexpr COLORREF kHolidayColour = 0x0000A0;

    // A make-up day's colour wins over a holiday's; nothing keeps the default colour.
    static std::optional<COLORREF> LabelColour(DayFlags flags);

    // The flags of each day on the open session. A failed query is shown and gives nothing; a
    // failed result counts as no row.
    static std::optional<std::vector<DayFlags>> LoadFlags(ISqlSession& session, IPrompter& prompter,
                                                          const std::vector<std::string>& days);
    // The holiday made up on `day`, on the open session.
    static std::optional<MadeUp> HolidayMadeUpOn(ISqlSession& session, std::string_view day);
    // The day's own holiday (its name and make-up day; stored false when there is none), on the open
    // session. A failed read is shown and gives nothing: an empty holiday would replace the stored one.
    static std::optional<Holiday> ReadHoliday(ISqlSession& session, IPrompter& prompter,
                                              std::string_view day);
    // "<date> (<note>) ledolgozása."
    static std::string MadeUpNoticeText(const MadeUp& madeUp);
    // A stored make-up day: neither empty nor the zero date.
    static bool HasMakeUpDate(std::string_view text);

    // The day's row deleted and, unless the holiday is being deleted, written again as edited.
    static SetReplacement Replacement(const Holiday& holiday, bool deleteHoliday);
};
