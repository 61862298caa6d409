/*
 * Only three exact voucher spellings match; any other text, a change of case included, does not.
 */
#include "common/PayMethodTexts.h"

bool IsVoucherPayMethod(std::string_view text) {
    return text == "Kupon" || text == "Utalvány" || text == "[07] VOUCHER";
}
