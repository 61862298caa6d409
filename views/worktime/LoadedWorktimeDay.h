#pragma once

#include <string>

// Who modified and who validated a day as the fill showed them. A save writes these two back only
// when their cells no longer show the loaded texts, so that what another operator did to them since
// the fill (a validation above all) stays in place.
struct LoadedWorktimeDay {
    std::string modifiedBy;
    std::string validatedBy;
};
