/*
 * Encodes a number as a Code 128 set C barcode: the number is split into five digit pairs, framed
 * by Start C, a check symbol and Stop, and each symbol value is turned into bar and space modules
 * from the pattern table. The modules are then stretched across a rectangle on an IBarSurface.
 */
#include "guest/barcodes/Code128.h"

#include "guest/barcodes/IBarSurface.h"

#include <array>

namespace {

// The patterns of ISO/IEC 15417, values 0 to 105, and Stop with its termination bar.
constexpr std::array<std::string_view, 107> kPatterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213",  "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221",  "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313",  "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121",  "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421",  "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114",  "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212",  "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311",  "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr int kCheckModulus = 103;
constexpr int kDigitPairs = 5;

} // namespace

std::string_view Code128Pattern(int value) {
    if (value < 0 || value >= static_cast<int>(kPatterns.size()))
        return {};
    return kPatterns[static_cast<std::size_t>(value)];
}

void AppendCode128Pattern(std::vector<bool>& modules, int value) {
    const std::string_view pattern = Code128Pattern(value);
    for (std::size_t element = 0; element < pattern.size(); ++element) {
        // Elements alternate bar and space, starting with a bar, and each digit is that element's
        // width in modules: "212222" gives a 2-module bar, a 1-module space, then 2, 2, 2, 2,
        // which is 11 modules.
        const bool bar = element % 2 == 0;
        modules.insert(modules.end(), static_cast<std::size_t>(pattern[element] - '0'), bar);
    }
}

std::vector<int> Code128CSymbols(std::uint32_t number) {
    std::array<int, kDigitPairs> pairs{};
    // Filled from the right, so the last pair holds the two lowest digits: 1234567890 gives 12,
    // 34, 56, 78, 90, and smaller numbers get leading zero pairs.
    for (int at = kDigitPairs - 1; at >= 0; --at) {
        pairs[static_cast<std::size_t>(at)] = static_cast<int>(number % 100);
        number /= 100;
    }
    std::vector<int> symbols{kCode128StartC};
    int checkSum = kCode128StartC;
    for (int position = 1; position <= kDigitPairs; ++position) {
        const int pair = pairs[static_cast<std::size_t>(position - 1)];
        symbols.push_back(pair);
        // Start C counts once, and each pair is weighted by its position: for 1234567890 the sum
        // is 105 + 12 + 68 + 168 + 312 + 450 = 1115, and 1115 mod 103 = 85.
        checkSum += pair * position;
    }
    symbols.push_back(checkSum % kCheckModulus);
    symbols.push_back(kCode128Stop);
    return symbols;
}

std::vector<bool> EncodeCode128C(std::uint32_t number) {
    std::vector<bool> modules;
    // 90 modules: seven 11-module symbols (Start, five pairs, check) plus the 13-module Stop.
    modules.reserve(kCode128CModules);
    for (const int symbol : Code128CSymbols(number))
        AppendCode128Pattern(modules, symbol);
    return modules;
}

void DrawCode128C(IBarSurface& surface, int x, int y, int width, int height, std::uint32_t number,
                  COLORREF barColour, COLORREF spaceColour) {
    const std::vector<bool> modules = EncodeCode128C(number);
    // The products width * module are taken in long long so that they cannot overflow int.
    const long long count = static_cast<long long>(modules.size());
    for (long long module = 0; module < count; ++module) {
        // Boundaries are floored: with a width of 200, module 4 spans 8 to 11 and module 5 spans
        // 11 to 13, so the extra pixels fall spread across the symbol.
        const int left = x + static_cast<int>(width * module / count);
        const int right = x + static_cast<int>(width * (module + 1) / count);
        surface.FillRect(left, y, right, y + height,
                         modules[static_cast<std::size_t>(module)] ? barColour : spaceColour);
    }
}
