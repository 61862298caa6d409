/*
 * Draws Code 39 full-ASCII barcodes. Each character code 0-127 is mapped at compile time to the
 * one or two Code 39 characters that stand for it, and their element widths are packed into one
 * 32-bit entry: the element count sits in the low byte and the wide flags start at bit 8. Drawing
 * lays the entries left to right on an IBarSurface between quiet zones and start/stop symbols.
 * Code39Width counts the same modules beforehand, so callers can size the area.
 */
#include "guest/barcodes/Code39.h"

#include "guest/barcodes/IBarSurface.h"

#include <array>
#include <string_view>

namespace {

// The 44 characters of Code 39 (ISO/IEC 16388) with their nine elements, '1' for wide.
struct BasicCharacter {
    char character;
    // Element widths alternate bar and space, starting with a bar.
    std::string_view elements;
};

constexpr std::array<BasicCharacter, 44> kBasicCharacters = {{
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
}};

// The full-ASCII table: the Code 39 characters that stand for each character code 0-127.
constexpr std::array<std::string_view, 128> kFullAscii = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

constexpr int kElementsPerCharacter = 10; // nine and the space between characters
// With at most two characters per code, 20 elements use flag bits 8 to 26, which stay clear of the
// count byte.
constexpr int kWideBitsShift = 8;

// Linear search over the basic characters; empty for anything else. It is used only while building
// kEntries and in the checks below.
constexpr std::string_view ElementsOf(char character) {
    for (const BasicCharacter& basic : kBasicCharacters) {
        if (basic.character == character)
            return basic.elements;
    }
    return {};
}

// Each character adds its nine elements plus one narrow space, so "*" packs to a count of 10 and
// "+A" to 20, with each character's wide flags placed after the elements before it.
constexpr std::uint32_t EntryOf(std::string_view code39Characters) {
    std::uint32_t entry = 0;
    int element = 0;
    for (const char character : code39Characters) {
        for (const char wide : ElementsOf(character)) {
            if (wide == '1')
                entry |= 1u << (kWideBitsShift + element);
            ++element;
        }
        ++element; // the narrow space after the character
    }
    return entry | static_cast<std::uint32_t>(element);
}

constexpr std::array<std::uint32_t, 128> MakeEntries() {
    std::array<std::uint32_t, 128> entries{};
    for (std::size_t code = 0; code < entries.size(); ++code)
        entries[code] = EntryOf(kFullAscii[code]);
    return entries;
}

// Built at compile time, so drawing only indexes the table.
constexpr std::array<std::uint32_t, 128> kEntries = MakeEntries();
// Ties the header's start/stop constant to the entry packed for '*', so the two always agree.
static_assert(EntryOf("*") == kCode39StartStop);
// A basic character packs to 10 elements and a two-character code ('a' is "+A") to 20.
static_assert((kEntries['7'] & 0xFF) == kElementsPerCharacter && (kEntries['a'] & 0xFF) == 20);

// 0 for an entry with no elements.
int ElementCount(std::uint32_t entry) {
    return static_cast<int>(entry & 0xFF);
}

} // namespace

std::uint32_t Code39Entry(unsigned char character) {
    // Codes 128 and above give 0, an entry with no elements, so they draw nothing and add no
    // width.
    return character < kEntries.size() ? kEntries[character] : 0;
}

// Advances left past every element so that consecutive calls lay symbols side by side; a wide
// element is two modules, a narrow one is one.
void DrawCode39Symbol(IBarSurface& surface, int& left, int top, int bottom, int moduleWidth,
                      std::uint32_t entry, COLORREF barColour, COLORREF spaceColour) {
    for (int element = 0; element < ElementCount(entry); ++element) {
        const bool wide = (entry >> (kWideBitsShift + element)) & 1u;
        const int right = left + (wide ? 2 * moduleWidth : moduleWidth);
        // Parity stays right across a pair because each character holds an even number of elements
        // (nine plus its space).
        surface.FillRect(left, top, right, bottom, element % 2 == 0 ? barColour : spaceColour);
        left = right;
    }
}

void DrawCode39(IBarSurface& surface, int x, int y, int moduleWidth, int height, std::string_view text,
                COLORREF barColour, COLORREF spaceColour) {
    constexpr int kLeadingQuietModules = 10;
    // Only 9 because the stop entry already ends with its own narrow space, so 10 modules of space
    // follow the last bar, matching the leading zone.
    constexpr int kTrailingQuietModules = 9;
    const int bottom = y + height;
    int left = x + kLeadingQuietModules * moduleWidth;
    surface.FillRect(x, y, left, bottom, spaceColour);
    DrawCode39Symbol(surface, left, y, bottom, moduleWidth, kCode39StartStop, barColour, spaceColour);
    for (const char character : text)
        DrawCode39Symbol(surface, left, y, bottom, moduleWidth,
                         Code39Entry(static_cast<unsigned char>(character)), barColour, spaceColour);
    DrawCode39Symbol(surface, left, y, bottom, moduleWidth, kCode39StartStop, barColour, spaceColour);
    surface.FillRect(left, y, left + kTrailingQuietModules * moduleWidth, bottom, spaceColour);
}

// Counts modules the way drawing lays them: "A1" is 45 + 13 + 13 = 71 modules, 142 pixels at a
// module width of 2.
int Code39Width(int moduleWidth, std::string_view text) {
    // Quiet zones 10 + 9, start and stop 13 each.
    constexpr int kFixedModules = 45;
    constexpr int kBasicModules = 13;
    constexpr int kPairModules = 26;
    int modules = kFixedModules;
    for (const char character : text) {
        const int elements = ElementCount(Code39Entry(static_cast<unsigned char>(character)));
        // Only the element count is read: 10 means one Code 39 character (13 modules), 20 means a
        // pair (26), and 0, for codes beyond 127, adds nothing.
        modules += elements == 0 ? 0 : elements == kElementsPerCharacter ? kBasicModules : kPairModules;
    }
    return moduleWidth * modules;
}
