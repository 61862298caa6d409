// Draws the program's icons and pictures into res/. Run through make-artwork; the PNGs it writes are
// committed, so the build itself never runs this.
#include <cmath>
#include <cstdio>
#include <functional>

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Shared palette: the drawings take their colours from these, apart from a few tints written in
// place, such as the pale blue fills and the about picture's white halo.
const QColor kInk(38, 46, 58);
const QColor kPaper(246, 248, 250);
const QColor kAccent(232, 168, 56);
const QColor kRed(206, 64, 54);
const QColor kGreen(72, 160, 92);
const QColor kBlue(70, 120, 190);

// Edge length in pixels of each view icon and of the program icon; the view icons' coordinates are
// laid out directly on this 64-unit grid, with no scaling.
constexpr int kIconSize = 64;

// Standard outline pen; round caps and joins keep stroke ends and corners soft at icon size.
QPen Ink(double width) {
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A QImage made from only a size and a format holds uninitialised pixels, so filling it with
// transparent is what leaves undrawn areas see-through in the saved PNG.
QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Reports a failed write on stderr and returns false instead of stopping, so main can go on
// writing the other files and still exit with status 1.
bool Save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Head-and-shoulders figure sized by scale around centre. The head has radius 7*scale and sits
// 9*scale above centre. At scale 1.6 around (32, 34), as in the users icon, the head sits at (32,
// 19.6) with radius 11.2, and the base lies at y 59.6.
void Person(QPainter& p, QPointF centre, double scale, const QColor& fill) {
    p.setPen(Ink(2.5 * scale));
    p.setBrush(fill);
    p.drawEllipse(centre + QPointF(0, -9 * scale), 7 * scale, 7 * scale);
    QPainterPath body;
    body.moveTo(centre + QPointF(-13 * scale, 16 * scale));
    body.cubicTo(centre + QPointF(-13 * scale, 2 * scale), centre + QPointF(13 * scale, 2 * scale),
                 centre + QPointF(13 * scale, 16 * scale));
    // Closing the path draws the straight base from the right end back to the start, so the
    // shoulders fill as one shape.
    body.closeSubpath();
    p.drawPath(body);
}

void Door(QPainter& p, QRectF frame, const QColor& fill) {
    p.setPen(Ink(3));
    p.setBrush(fill);
    p.drawRect(frame);
    // Switching the brush after the frame fills the knob with ink, while the pen stays the 3-pixel
    // ink outline.
    p.setBrush(kInk);
    // Knob 22% of the width in from the right edge, half way down; for the frame (18, 6, 28, 52)
    // that is (39.84, 32).
    p.drawEllipse(QPointF(frame.right() - frame.width() * 0.22, frame.center().y()), 2.2, 2.2);
}

void Clock(QPainter& p, QPointF centre, double radius, const QColor& fill) {
    p.setPen(Ink(3));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    // Qt's y axis points down, so the negative offset sends the long hand straight up; the shorter
    // hand that follows points right and slightly down.
    p.drawLine(centre, centre + QPointF(0, -radius * 0.62));
    p.drawLine(centre, centre + QPointF(radius * 0.48, radius * 0.1));
}

void Ticket(QPainter& p, QRectF rect, const QColor& fill) {
    QPainterPath path;
    path.addRoundedRect(rect, 4, 4);
    QPainterPath notch;
    // Circles of radius 5 centred on the left and right edges; subtracting them bites a
    // half-circle notch out of each side.
    notch.addEllipse(QPointF(rect.left(), rect.center().y()), 5, 5);
    notch.addEllipse(QPointF(rect.right(), rect.center().y()), 5, 5);
    p.setPen(Ink(3));
    p.setBrush(fill);
    p.drawPath(path.subtracted(notch));
}

void Car(QPainter& p, QRectF rect, const QColor& fill) {
    QPainterPath body;
    // Six-sided body whose bottom sits 10 pixels above the rect's bottom, with sides sloping up to
    // 45% of the height and a flat roof over the middle half of the width.
    body.moveTo(rect.left(), rect.bottom() - 10);
    body.lineTo(rect.left() + 4, rect.top() + rect.height() * 0.45);
    body.lineTo(rect.left() + rect.width() * 0.25, rect.top());
    body.lineTo(rect.right() - rect.width() * 0.25, rect.top());
    body.lineTo(rect.right() - 4, rect.top() + rect.height() * 0.45);
    body.lineTo(rect.right(), rect.bottom() - 10);
    body.closeSubpath();
    p.setPen(Ink(3));
    p.setBrush(fill);
    p.drawPath(body);
    p.setBrush(kInk);
    // Wheels of radius 5 are centred 8 above the bottom, a quarter of the width in from each side.
    // They overlap the body's lower edge and reach to 3 above the rect's bottom.
    p.drawEllipse(QPointF(rect.left() + rect.width() * 0.25, rect.bottom() - 8), 5, 5);
    p.drawEllipse(QPointF(rect.right() - rect.width() * 0.25, rect.bottom() - 8), 5, 5);
}

void Gear(QPainter& p, QPointF centre, double radius, const QColor& fill) {
    QPainterPath gear;
    const int teeth = 8;
    // Walks 16 steps of pi/8: even steps at the full radius (tooth tops), odd ones at 76% (gaps).
    // Each step adds two points half a step either side of its angle, so the radial jumps between
    // neighbouring steps form the tooth flanks. With radius 24, the tips lie at 24 and the gaps at
    // 18.24.
    for (int i = 0; i < teeth * 2; ++i) {
        const double angle = i * M_PI / teeth;
        const double r = (i % 2 == 0) ? radius : radius * 0.76;
        const double half = M_PI / teeth / 2;
        const QPointF a = centre + QPointF(r * std::cos(angle - half), r * std::sin(angle - half));
        const QPointF b = centre + QPointF(r * std::cos(angle + half), r * std::sin(angle + half));
        if (i == 0)
            gear.moveTo(a);
        else
            gear.lineTo(a);
        gear.lineTo(b);
    }
    gear.closeSubpath();
    QPainterPath hole;
    // The hole, 30% of the radius (7.2 for radius 24), is subtracted so the centre stays
    // transparent rather than being filled.
    hole.addEllipse(centre, radius * 0.3, radius * 0.3);
    p.setPen(Ink(2.5));
    p.setBrush(fill);
    p.drawPath(gear.subtracted(hole));
}

using IconPainter = std::function<void(QPainter&)>;

// Gives each view icon a fresh transparent 64 x 64 canvas with antialiasing on, then lets its
// lambda draw on it.
QImage Icon(const IconPainter& paint) {
    QImage image = Canvas(kIconSize, kIconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

// The program's icon: a barrier arm over a card, on a round badge.
void ProgramIcon(QPainter& p, double size) {
    // Every coordinate is laid out on a 64-unit grid and multiplied by s: 0.5 for the 32-pixel
    // header logo, 1 for the program icon, 2.25 for the about picture.
    const double s = size / 64.0;
    // The gradient's centre sits up and to the left of the badge's middle at (32, 32), so the
    // light side falls at the top left.
    QRadialGradient badge(QPointF(24 * s, 20 * s), 44 * s);
    badge.setColorAt(0, QColor(120, 150, 190));
    badge.setColorAt(1, QColor(40, 62, 100));
    p.setPen(QPen(kInk, 2 * s));
    p.setBrush(badge);
    p.drawEllipse(QRectF(3 * s, 3 * s, 58 * s, 58 * s));
    p.setPen(QPen(kPaper, 4 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16 * s, 42 * s), QPointF(16 * s, 20 * s));
    p.setPen(QPen(kAccent, 5 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16 * s, 22 * s), QPointF(50 * s, 16 * s));
    p.setPen(QPen(kRed, 5 * s, Qt::SolidLine, Qt::FlatCap));
    // The red band lies along the arm. The arm from (16, 22) to (50, 16) falls 6 over 34, so at x
    // 30 and 36 it is at about y 19.5 and 18.4, the band's end points. Flat caps keep the band
    // from spilling past them.
    p.drawLine(QPointF(30 * s, 19.5 * s), QPointF(36 * s, 18.4 * s));
    p.setPen(QPen(kInk, 1.5 * s));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(26 * s, 32 * s, 26 * s, 17 * s), 3 * s, 3 * s);
    p.setBrush(kAccent);
    p.drawRect(QRectF(30 * s, 36 * s, 6 * s, 5 * s));
}

// One view icon: main uses id as the file name icons/<id>.png, and paint draws on the 64 grid.
struct NamedIcon {
    int id;
    IconPainter paint;
};

std::vector<NamedIcon> ViewIcons() {
    return {
        {131,
         [](QPainter& p) { // event list
             p.setPen(Ink(3));
             p.setBrush(kPaper);
             p.drawRoundedRect(QRectF(10, 6, 44, 52), 4, 4);
             for (int i = 0; i < 5; ++i) {
                 // Five rules 8.5 apart from y 16 to 50; only the second is red.
                 p.setPen(QPen(i == 1 ? kRed : kInk, 3, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(18, 16 + i * 8.5), QPointF(46, 16 + i * 8.5));
             }
         }},
        {132, [](QPainter& p) { Person(p, QPointF(32, 34), 1.6, kPaper); }}, // users
        {148,
         [](QPainter& p) { // operators
             Person(p, QPointF(26, 34), 1.4, kPaper);
             p.setPen(Ink(3));
             p.setBrush(kAccent);
             p.drawEllipse(QPointF(46, 22), 7, 7);
             p.drawLine(QPointF(46, 29), QPointF(46, 52));
             p.drawLine(QPointF(46, 44), QPointF(52, 44));
             p.drawLine(QPointF(46, 50), QPointF(51, 50));
         }},
        {149, [](QPainter& p) { Door(p, QRectF(18, 6, 28, 52), kPaper); }}, // doors
        {151,
         [](QPainter& p) { // door groups
             Door(p, QRectF(8, 12, 22, 44), kPaper);
             Door(p, QRectF(34, 6, 22, 44), kAccent);
         }},
        {152,
         [](QPainter& p) { // areas
             p.setPen(QPen(kInk, 3, Qt::DashLine, Qt::RoundCap));
             p.setBrush(QColor(200, 220, 240));
             p.drawRect(QRectF(8, 10, 48, 44));
             Person(p, QPointF(32, 34), 0.9, kPaper);
         }},
        {153,
         [](QPainter& p) { // anti-passback errors
             p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawLine(QPointF(10, 22), QPointF(46, 22));
             // Two arrows pointing opposite ways; the red cross is drawn last, so it lies over the
             // lower arrow's right end.
             p.drawPolyline(QPolygonF({QPointF(38, 14), QPointF(46, 22), QPointF(38, 30)}));
             p.drawLine(QPointF(54, 42), QPointF(18, 42));
             p.drawPolyline(QPolygonF({QPointF(26, 34), QPointF(18, 42), QPointF(26, 50)}));
             p.setPen(QPen(kRed, 5, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(40, 36), QPointF(54, 58));
             p.drawLine(QPointF(54, 36), QPointF(40, 58));
         }},
        {154,
         [](QPainter& p) { // firms
             p.setPen(Ink(3));
             p.setBrush(kPaper);
             p.drawRect(QRectF(14, 8, 36, 50));
             p.setBrush(kBlue);
             // Windows in 4 rows and 3 columns, 6 pixels square on a 10-pixel pitch. The columns
             // start at x 19, 29 and 39, so the last ends at 45, inside the building's span of x
             // 14 to 50.
             for (int row = 0; row < 4; ++row)
                 for (int col = 0; col < 3; ++col)
                     p.drawRect(QRectF(19 + col * 10, 14 + row * 10, 6, 6));
         }},
        {157,
         [](QPainter& p) { // work groups
             Person(p, QPointF(20, 36), 1.1, kPaper);
             Person(p, QPointF(44, 36), 1.1, kPaper);
             Person(p, QPointF(32, 30), 1.2, kAccent);
         }},
        {158,
         [](QPainter& p) { // departments
             p.setPen(Ink(3));
             p.drawLine(QPointF(32, 20), QPointF(32, 30));
             p.drawLine(QPointF(14, 30), QPointF(50, 30));
             p.drawLine(QPointF(14, 30), QPointF(14, 40));
             p.drawLine(QPointF(50, 30), QPointF(50, 40));
             p.setBrush(kAccent);
             p.drawRect(QRectF(22, 6, 20, 14));
             p.setBrush(kPaper);
             p.drawRect(QRectF(4, 40, 20, 14));
             p.drawRect(QRectF(40, 40, 20, 14));
         }},
        {159,
         [](QPainter& p) { // worktime
             // The clock sits left of centre, leaving the top right for the green tick.
             Clock(p, QPointF(28, 36), 20, kPaper);
             p.setPen(QPen(kGreen, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawPolyline(QPolygonF({QPointF(42, 14), QPointF(48, 20), QPointF(60, 6)}));
         }},
        {163,
         [](QPainter& p) { // time zones
             Clock(p, QPointF(32, 32), 24, QColor(200, 220, 240));
             p.setPen(QPen(kAccent, 4));
             p.setBrush(Qt::NoBrush);
             // drawArc takes angles in sixteenths of a degree, counted anticlockwise from three
             // o'clock. This arc starts at 30 degrees and runs 120 degrees over the top, inside
             // the clock's rim (radius 20 against 24).
             p.drawArc(QRectF(12, 12, 40, 40), 30 * 16, 120 * 16);
         }},
        {164,
         [](QPainter& p) { // parking tickets, bonus stickers
             Ticket(p, QRectF(6, 16, 52, 32), kPaper);
             // A width of 0 gives Qt's one-pixel cosmetic pen, so the blue block's edge stays
             // thin.
             p.setPen(QPen(kBlue, 0));
             p.setBrush(kBlue);
             p.drawRoundedRect(QRectF(16, 22, 18, 20), 3, 3);
             p.setPen(QPen(kPaper, 3));
             p.drawLine(QPointF(22, 38), QPointF(22, 26));
             // Starting at -90 degrees and spanning 180 draws the right half of the ellipse,
             // joined to the vertical stroke.
             p.drawArc(QRectF(18, 25, 10, 8), -90 * 16, 180 * 16);
             p.setPen(QPen(kInk, 2));
             for (int i = 0; i < 5; ++i)
                 p.drawLine(QPointF(40 + i * 3, 24), QPointF(40 + i * 3, 40));
         }},
        {167, [](QPainter& p) { Gear(p, QPointF(32, 32), 24, kPaper); }}, // system settings
        {168,
         [](QPainter& p) { // licence-plate black list
             Car(p, QRectF(6, 16, 52, 34), kPaper);
             p.setPen(QPen(kRed, 5, Qt::SolidLine, Qt::RoundCap));
             // Red ring with a diagonal slash over the car's top right.
             p.drawEllipse(QPointF(44, 20), 12, 12);
             p.drawLine(QPointF(36, 12), QPointF(52, 28));
         }},
        {188,
         [](QPainter& p) { // ticket tariffs
             Ticket(p, QRectF(4, 20, 40, 26), kPaper);
             p.setPen(Ink(3));
             p.setBrush(kAccent);
             p.drawEllipse(QPointF(46, 40), 14, 14);
             p.setPen(QPen(kInk, 3));
             p.drawLine(QPointF(46, 32), QPointF(46, 48));
             p.drawLine(QPointF(41, 36), QPointF(51, 36));
         }},
    };
}

// The header band's logo, 54 x 32.
QImage HeaderLogo() {
    QImage image = Canvas(54, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The badge alone, in the middle of the logo's place: a letter beside it read as a stray glyph.
    p.translate(11, 0);
    // The badge is drawn at 32 pixels, the logo's full height. The offset before it, (54 - 32) / 2
    // = 11, centres it across the 54-pixel width.
    ProgramIcon(p, 32);
    return image;
}

// The about box's picture: the badge large, with a soft halo that fades into the box.
QImage AboutPicture() {
    QImage image = Canvas(220, 196);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Halo centred across the 220-pixel width, with radius 98 to match the ellipse (12, 0, 196,
    // 196). It fades from alpha 150 to 60 at 70% of the radius and to clear at the rim.
    QRadialGradient halo(QPointF(110, 98), 98);
    halo.setColorAt(0, QColor(255, 255, 255, 150));
    halo.setColorAt(0.7, QColor(255, 255, 255, 60));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QRectF(12, 0, 196, 196));
    p.translate(38, 26);
    // At 144 pixels the scale is 2.25, so the badge circle spans 6.75 to 137.25; shifted by (38,
    // 26), its centre lands at (110, 98), the halo's centre.
    ProgramIcon(p, 144);
    return image;
}

// The receipt logo: black on white, as a printer wants it.
QImage TicketLogo() {
    // Filled opaque white rather than transparent, unlike the other pictures.
    QImage image(240, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    // A post and a rising arm, in black, echoing the badge's barrier.
    p.drawLine(QPointF(20, 52), QPointF(20, 16));
    p.drawLine(QPointF(20, 18), QPointF(64, 10));
    // The largest size at which the name fits beside the mark with a margin to spare.
    const QString name = QStringLiteral("KORVANTA");
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Tries pixel sizes from 30 downward and keeps the first whose text advance fits in 156
    // pixels, leaving 8 of the 164-wide text box spare. If none fits, the loop ends with the size
    // at 9.
    for (int pixels = 30; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(name) <= 156)
            break;
    }
    p.setFont(font);
    // The text box starts at x 76, right of the arm's end at 64, and the name is centred in the
    // 64-pixel height.
    p.drawText(QRectF(76, 0, 164, 64), Qt::AlignVCenter | Qt::AlignLeft, name);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Font metrics and text drawing in TicketLogo need a QGuiApplication to exist first.
    QGuiApplication app(argc, argv);
    // Output root is the first argument, else the current directory; mkpath creates the icons and
    // bitmaps folders under it when missing.
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(root + QStringLiteral("/icons"));
    QDir().mkpath(root + QStringLiteral("/bitmaps"));
    bool ok = true;
    QImage programIcon = Canvas(kIconSize, kIconSize);
    {
        QPainter p(&programIcon);
        p.setRenderHint(QPainter::Antialiasing);
        ProgramIcon(p, kIconSize);
    }
    // The &= form lets every later Save still run after a failure, while remembering the failure
    // for the exit status.
    ok &= Save(programIcon, root + QStringLiteral("/icons/128.png"));
    for (const NamedIcon& icon : ViewIcons())
        ok &= Save(Icon(icon.paint), root + QStringLiteral("/icons/%1.png").arg(icon.id));
    ok &= Save(HeaderLogo(), root + QStringLiteral("/bitmaps/169.png"));
    ok &= Save(AboutPicture(), root + QStringLiteral("/bitmaps/170.png"));
    ok &= Save(TicketLogo(), root + QStringLiteral("/bitmaps/IDC_TICKET_LOGO.png"));
    return ok ? 0 : 1;
}
