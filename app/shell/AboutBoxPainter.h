#pragma once

#include "app/shell/WaveStripes.h"
#include "platform/core/Colorref.h"

#include <QFont>
#include <QImage>
#include <QString>

// The about box's look, painted into an image of the box's size.

inline constexpr COLORREF kAboutTitleShadow = 0x606060;
inline constexpr int kAboutPictureTop = 10;
inline constexpr int kAboutTitleTop = 220;

struct AboutBoxContent {
    QString buildText;
    QString notice;
    QFont titleFont;
    QFont textFont;
    // Drawn blended by its own alpha; none when null.
    QImage picture;
};

// The two wave rows of a column: the column is light above the first, lighter between them and
// lightest below the second (first <= second).
struct AboutStripeRows {
    int first;
    int second;
};
AboutStripeRows AboutStripeRowsOfColumn(int x, int width, int height);

// Background stripes, frame, picture, the title "Client" with its shadow, the build text and the notice.
void PaintAboutBox(QImage& box, const AboutBoxContent& content);
// The notice line under the texts: the build year and whose program this is.
QString AboutNoticeText(const QString& buildYear);
