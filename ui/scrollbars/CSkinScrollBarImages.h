#pragma once

#include <QImage>

// The pictures the painted scroll bars are made of, at their fixed sizes: arrows 26 px along the bar,
// thumbs 26 px, the vertical caps 16 and 12 px, one-pixel track strips that are stretched. The
// numbers are the pictures' resource ids. Drawn once, in the program's colours.
class CSkinScrollBarImages {
public:
    enum class Image {
        UpArrow = 136,
        LeftArrow = 137,
        RightArrow = 138,
        HorizontalTrack = 139,
        HorizontalThumb = 140,
        BottomCap = 141,
        DownArrow = 142,
        VerticalTrack = 143,
        VerticalThumb = 145,
        TopCap = 146,
    };

    static const QImage& Get(Image image);
    static QSize SizeOf(Image image);

private:
    static QImage Draw(Image image);
};
