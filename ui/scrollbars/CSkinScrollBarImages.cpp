/*
 * Draws the scroll bar's pictures in code and keeps one copy of each. SizeOf gives each picture's
 * fixed size, Draw paints a transparent image of that size from framed gradient buttons, white
 * arrow glyphs and flat track fills, and Get draws a picture on its first request and hands out
 * the cached image afterwards. The sizes match the lengths CSkinScrollBarLogic lays out: 26 px
 * along the bar for arrows and thumbs, 12 px across, and 16 and 12 px for the vertical caps.
 */
#include "ui/scrollbars/CSkinScrollBarImages.h"

#include "platform/qt/Gdi.h"
#include "ui/ThemeColour.h"
#include "ui/buttons/GradientFrame.h"

#include <map>

#include <QPainter>

namespace {

// Track, edge and bevel colours are fixed here; only the buttons and thumbs take the theme colour.
constexpr COLORREF kTrack = RGB(208, 216, 224);
constexpr COLORREF kTrackEdge = RGB(176, 188, 200);
constexpr COLORREF kLight = RGB(160, 176, 192);
constexpr COLORREF kShadow = RGB(96, 112, 128);
constexpr COLORREF kGlyph = RGB(255, 255, 255);

enum class Direction { Up, Down, Left, Right };

// A triangle of one-pixel bars, 7 px at its base, pointing in `direction` from its centre.
void DrawArrowGlyph(QPainter& painter, const QRect& box, Direction direction) {
    // For a 12 x 26 arrow QRect::center gives (5, 12); for Up the rows run y = 10..13 with widths
    // 1, 3, 5, 7, so the apex sits two pixels above the centre and the base one below. Down
    // mirrors this, and Left and Right do the same along x.
    const QPoint centre = box.center();
    for (int step = 0; step < 4; ++step) {
        const int half = step;
        switch (direction) {
        case Direction::Up:
            plat::FillSolidRect(painter, centre.x() - half, centre.y() - 2 + step, 2 * half + 1, 1, kGlyph);
            break;
        case Direction::Down:
            plat::FillSolidRect(painter, centre.x() - half, centre.y() + 1 - step, 2 * half + 1, 1, kGlyph);
            break;
        case Direction::Left:
            plat::FillSolidRect(painter, centre.x() - 2 + step, centre.y() - half, 1, 2 * half + 1, kGlyph);
            break;
        case Direction::Right:
            plat::FillSolidRect(painter, centre.x() + 1 - step, centre.y() - half, 1, 2 * half + 1, kGlyph);
            break;
        }
    }
}

void DrawButton(QPainter& painter, const QRect& box) {
    DrawGradientFrame(painter, box.x(), box.y(), box.width(), box.height(), true, g_themeColour, 2, kLight,
                      kShadow, false);
}

} // namespace

// Sizes are width by height. The track strips are one pixel long so they can be stretched along
// the bar. A value outside the enumeration falls through to 1 x 1.
QSize CSkinScrollBarImages::SizeOf(Image image) {
    switch (image) {
    case Image::UpArrow:
    case Image::DownArrow:
    case Image::VerticalThumb:
        return {12, 26};
    case Image::LeftArrow:
    case Image::RightArrow:
    case Image::HorizontalThumb:
        return {26, 12};
    case Image::HorizontalTrack:
        return {1, 12};
    case Image::VerticalTrack:
        return {12, 1};
    case Image::BottomCap:
        return {12, 12};
    case Image::TopCap:
        return {12, 16};
    }
    return {1, 1};
}

QImage CSkinScrollBarImages::Draw(Image image) {
    const QSize size = SizeOf(image);
    // Premultiplied ARGB filled with transparent, so any pixel the drawing leaves alone stays
    // see-through.
    QImage pixmap(size, QImage::Format_ARGB32_Premultiplied);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect box(QPoint(0, 0), size);
    switch (image) {
    case Image::UpArrow:
        DrawButton(painter, box);
        DrawArrowGlyph(painter, box, Direction::Up);
        break;
    case Image::DownArrow:
        DrawButton(painter, box);
        DrawArrowGlyph(painter, box, Direction::Down);
        break;
    case Image::LeftArrow:
        DrawButton(painter, box);
        DrawArrowGlyph(painter, box, Direction::Left);
        break;
    case Image::RightArrow:
        DrawButton(painter, box);
        DrawArrowGlyph(painter, box, Direction::Right);
        break;
    case Image::HorizontalThumb:
    case Image::VerticalThumb:
        DrawButton(painter, box);
        break;
    case Image::HorizontalTrack:
        plat::FillSolidRect(painter, box, kTrack);
        // The two end pixels of the strip get the darker edge colour, so stretching the strip
        // along the bar turns them into the track's two edge lines.
        plat::FillSolidRect(painter, 0, 0, 1, 1, kTrackEdge);
        plat::FillSolidRect(painter, 0, size.height() - 1, 1, 1, kTrackEdge);
        break;
    case Image::VerticalTrack:
        plat::FillSolidRect(painter, box, kTrack);
        plat::FillSolidRect(painter, 0, 0, 1, 1, kTrackEdge);
        plat::FillSolidRect(painter, size.width() - 1, 0, 1, 1, kTrackEdge);
        break;
    case Image::BottomCap:
    case Image::TopCap:
        // The caps use the same frame as the buttons but in the track colour instead of the theme
        // colour.
        DrawGradientFrame(painter, box.x(), box.y(), box.width(), box.height(), true, kTrack, 2, kLight,
                          kShadow, true);
        break;
    }
    return pixmap;
}

const QImage& CSkinScrollBarImages::Get(Image image) {
    // This function-local map is built on first use. std::map never moves its nodes and nothing
    // here erases one, so the returned references stay valid for the rest of the program.
    static std::map<Image, QImage> cache;
    auto found = cache.find(image);
    if (found == cache.end())
        found = cache.emplace(image, Draw(image)).first;
    return found->second;
}
