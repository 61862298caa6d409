/*
 * Holds the sticker print dialog's widget-free logic: the too-many message, the request check,
 * trimming of the name and the calibration guide's text. The check expects a name that
 * TrimBonusName has already trimmed.
 */
#include "guest/bonus/BonusPrintForm.h"

#include <array>

namespace {

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

} // namespace

std::string BonusTooManyMessage(int capacity) {
    // A negative capacity is shown as 0.
    return "Egyszerre maximum " + std::to_string(capacity < 0 ? 0 : capacity) + " db címke nyomtatható!";
}

BonusPrintCheck CheckBonusPrintRequest(std::string_view trimmedName, std::uint32_t quantity, int capacity) {
    if (trimmedName.empty())
        return BonusPrintCheck::kNoName;
    // Both sides are widened to long long so the unsigned quantity is compared by value. With
    // capacity 24, quantity 24 is kOk and 25 is kTooMany; with a negative capacity even quantity 0
    // fails. The name is checked first, so a nameless request reports kNoName whatever its
    // quantity.
    if (static_cast<long long>(quantity) > static_cast<long long>(capacity))
        return BonusPrintCheck::kTooMany;
    return BonusPrintCheck::kOk;
}

std::string TrimBonusName(std::string_view typed) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = typed.find_first_not_of(kBlanks);
    // Empty or all-blank input leaves nothing.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = typed.find_last_not_of(kBlanks);
    // last cannot be npos here because a non-blank exists. For "  ab \n", first is 2 and last is
    // 3, giving "ab".
    return std::string(typed.substr(first, last - first + 1));
}

std::string BonusStickerUsageGuide() {
    // Eleven paragraphs: the introduction, six numbered steps, two pieces of advice and two
    // footnotes whose stars refer back to steps 1, 4 and 5.
    const std::array<std::string, 11> paragraphs = {
        "Kérem, figyelmesen olvassa el az alábbi lépéseket, mielőtt megkezdené a kalibrációs folyamatot!",
        "1. Mérje le a használni kívánt A4*-es etikett címkepapír margóit milliméterben, majd adja meg a " +
            Quoted("Valós értékek") + " oszlopban!",
        "2. Adja meg a matricák számát (oszlopok, sorok)!",
        "3. Mérje le a sorok és az oszlopok közötti távolságokat milliméterben, majd adja meg a " +
            Quoted("Térközök") + " beviteli mezőkben!",
        "4. Helyezzen hagyományos A4*-es papírt a nyomtatóba, majd nyomja meg a " +
            Quoted("Referenciaháló nyomtatása") + " gombot!",
        "5**. Mérje le a kinyomtatott referenciaháló körüli margókat milliméterben, majd adja meg a " +
            Quoted("Referencianyomat") + " oszlopban!",
        "6. A " + Quoted("Tesztmatricák nyomtatása") +
            " gomb megnyomásával ellenőrizze a kalibráció sikerességét!",
        "Amennyiben nem elégedett az eredménnyel, ellenőrizze az alapadatok helyességét, "
        "majd ismételje meg a folyamatot a 4. ponttól!",
        "Kisebb pontatlanságot okozhat, ha a matricás papír lehúzható hátlapja egy-két milliméterrel "
        "túllóg a tényleges A4-es méreten, de ez általában nem okoz problémát a matricák "
        "használhatóságában.",
        "* Kizárólag az A4-es (210×297mm) méretű etikett címkepapírok támogatottak.",
        "** Előfordulhat, hogy a referenciaháló valamelyik szélső vonala kívül esik azon a "
        "tartományon, ahová a nyomtató még nyomtatni képes. Ilyen esetben mérje le bármelyik komplett "
        "matricacella méretét, majd jelölje fel a hiányzó vonal helyét az érintett margó leméréséhez!",
    };
    std::string guide;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        guide += paragraphs[i];
        // The last paragraph gets no separator after it, so the guide ends with the second
        // footnote's text.
        if (i + 1 == paragraphs.size())
            break;
        // Three line feeds close the introduction, the steps and the advice; two every other paragraph.
        guide += (i == 0 || i == 6 || i == 8) ? "\n\n\n" : "\n\n";
    }
    return guide;
}
