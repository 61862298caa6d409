/*
 * Implements IPrintSurface by appending one PrintRecordEntry per drawing call to a caller's
 * PrintRecord instead of drawing. Text extents come from a character count and the current font's
 * cell height, so tests can compute every box by hand.
 */
#include "guest/printing/CRecordingPrintSurface.h"

#include "ui/pictures/CBitmapHolder.h"

#include <cmath>

namespace {

// Characters, not bytes: a UTF-8 continuation byte starts no character.
int CountCharacters(std::string_view text) {
    int count = 0;
    for (const char byte : text) {
        // Bytes of the form 10xxxxxx continue a character: "é" is two bytes but counts once.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

} // namespace

CRecordingPrintSurface::CRecordingPrintSurface(PrintRecord& record, const TicketPageSize& page)
    : m_record(record), m_page(page) {}

int CRecordingPrintSurface::CharacterWidth(int cellHeight) {
    // Example: height 30 gives 2 × 9 = 18; height 25 gives 2 × lround(7.5) = 16.
    return 2 * static_cast<int>(std::lround(0.3 * cellHeight));
}

PrintTextExtent CRecordingPrintSurface::MeasureText(std::string_view text) {
    return {CountCharacters(text) * CharacterWidth(m_font.cellHeight), m_font.cellHeight};
}

void CRecordingPrintSurface::DrawText(int x, int y, std::string_view text) {
    PrintRecordEntry entry;
    entry.kind = PrintRecordEntry::Kind::Text;
    entry.text = std::string(text);
    entry.font = m_font;
    entry.opaque = m_opaqueText;
    // The recorded box is exactly what MeasureText reports for the same text and font.
    const PrintTextExtent extent = MeasureText(text);
    entry.left = x;
    entry.top = y;
    entry.right = x + extent.width;
    entry.bottom = y + extent.height;
    m_record.entries.push_back(std::move(entry));
}

void CRecordingPrintSurface::FillRect(int left, int top, int right, int bottom, COLORREF colour) {
    PrintRecordEntry entry;
    entry.kind = PrintRecordEntry::Kind::Fill;
    entry.left = left;
    entry.top = top;
    // Recorded as given; unlike the painter surface, an empty rectangle is still kept.
    entry.right = right;
    entry.bottom = bottom;
    entry.colour = colour;
    m_record.entries.push_back(std::move(entry));
}

void CRecordingPrintSurface::DrawLine(int x1, int y1, int x2, int y2) {
    PrintRecordEntry entry;
    entry.kind = PrintRecordEntry::Kind::Line;
    entry.left = x1;
    entry.top = y1;
    entry.right = x2;
    entry.bottom = y2;
    m_record.entries.push_back(std::move(entry));
}

bool CRecordingPrintSurface::DrawBitmap(const CBitmapHolder& bitmap, int x, int y) {
    // A bitmap that could not be drawn is not recorded and reports false.
    if (!bitmap.IsLoaded() || bitmap.ScaledWidth() <= 0 || bitmap.ScaledHeight() <= 0)
        return false;
    PrintRecordEntry entry;
    entry.kind = PrintRecordEntry::Kind::Bitmap;
    entry.left = x;
    entry.top = y;
    entry.right = x + bitmap.ScaledWidth();
    entry.bottom = y + bitmap.ScaledHeight();
    m_record.entries.push_back(std::move(entry));
    return true;
}

bool CRecordingPrintSurface::NewPage() {
    PrintRecordEntry entry;
    entry.kind = PrintRecordEntry::Kind::PageBreak;
    m_record.entries.push_back(std::move(entry));
    // Never fails, so layouts tested here always get their page turns.
    return true;
}

bool CRecordingPrintSurface::Finish() {
    m_record.finished = true;
    return true;
}
