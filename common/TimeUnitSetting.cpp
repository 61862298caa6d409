/*
 * Parses the setting's leading number and keeps it in the shared global only when it lies between
 * 1 and the largest int32, the range the cast to signed needs.
 */
#include "common/TimeUnitSetting.h"

#include "platform/core/NumberText.h"

#include <limits>

std::int32_t g_timeUnitInMins = 60;

bool StoreTimeUnitInMins(std::string_view settingText) {
    const std::uint32_t minutes = plat::LeadingUint32(settingText);
    if (minutes < 1 || minutes > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    g_timeUnitInMins = static_cast<std::int32_t>(minutes);
    return true;
}
