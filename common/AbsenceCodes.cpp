/*
 * Maps worktime absence codes to their display texts and back. A code indexes the fixed text table
 * at code + 2, and a cell text yields its code from the bracketed number at its start.
 */
#include "common/AbsenceCodes.h"

#include "platform/core/NumberText.h"

const std::array<std::string_view, kLastAbsenceCode - kFirstAbsenceCode + 1> g_absenceCodeNames = {
    "[-2] Fizetett ünnep",
    "[-1] Hibás bélyegzés",
    "[ 0] Nem munkanap",
    "[ 1] Munkarend szerinti adat",
    "[ 2] Ledolgozott pihenőidő",
    "[ 3] Fizetett ünnepen dolg.",
    "[ 4] Fizetett szabadság",
    "[ 5] Rendkívüli szabadság",
    "[ 6] Tanulmányi szabadság",
    "[ 7] Igazolt, fizetett távollét",
    "[ 8] Sorkatonai szolgálat",
    "[ 9] Igazolatlan távollét",
    "[10] Fiz.nélküli szabadság",
    "[11] Táppénz (saját jogon)",
    "[12] Betegszabadság",
    "[13] Baleset miatti táppénz (nem üzemi)",
    "[14] Közeg.táppénz",
    "[15] Üzemi baleset",
    "[16] Foglalkozási betegség",
    "[17] Gyerm.áp.táppénz",
    "[18] Csecsemőgondozási díj",
    "[19] GYED",
    "[20] GYES",
    "[21] Előzetes letartóztatás",
    "[22] Szabadságvesztés",
    "[23] Mv. köt.alóli mentesítés (igazolt nem fiz.)",
    "[24] Ügyvédi kam.tags.sz.",
    "[25] Fiz.nélk. gyerm.áp.miatt",
    "[26] Apák munkaidő kedvezménye",
    "[27] Állásidő",
    "[28] Időbéres",
    "[29] Egyéb ledolgozott idő",
    "",
    "",
    "[32] Felmentés a munkavégzés alól",
    "",
    "[34] Nem igazolt táppénz",
    "[35] Táppénz közeg.miatt",
    "[36] Fizetés nélküli tanulmányi szabadság",
    "[37] Keresőképtelenség",
    "[38] Hivatalos távollét",
    "[39] Csúsztatás",
};

std::string GetWorktimeRecordTypeName(int code) {
    // For example, 40 gives "[40]", which ParseWorktimeRecordType reads back as 40.
    if (code < kFirstAbsenceCode || code > kLastAbsenceCode)
        return "[" + std::to_string(code) + "]";
    // For example, code 4 gives index 6, "[ 4] Fizetett szabadság"; codes 30, 31 and 33 give an
    // empty string.
    return std::string(g_absenceCodeNames[static_cast<std::size_t>(code - kFirstAbsenceCode)]);
}

int ParseWorktimeRecordType(std::string_view text) {
    // Once past this check, "[-2] Fizetett ünnep" is read from "-2] ..." as -2.
    if (text.empty() || text.front() != '[')
        return 0;
    // The number reader skips the blank that pads one-digit codes and stops at the bracket.
    return plat::LeadingInt32(text.substr(1));
}
