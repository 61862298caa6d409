// A read-only field showing a value such as a group's "[id] path": it widens along its row into the
// room there is, and a text the room cannot hold whole is its tooltip and accessible description.
#include "tests/ui/ReadOnlyFieldChecks.h"
#include "ui/controls/FieldRoomRight.h"
#include "ui/controls/SetReadOnlyFieldText.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <QChar>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace {

FieldNeighbour Control(int left, int top, int width, int height) {
    return {QRect(left, top, width, height), false};
}

FieldNeighbour Frame(int left, int top, int width, int height) {
    return {QRect(left, top, width, height), true};
}

TEST(FieldRoomRight, TheFieldWidensToItsFramesMarginTheNextControlOfItsRowOrTheWindowsEdge) {
    const QRect field(20, 30, 100, 20); // rows 30..49
    const struct {
        const char* name;
        std::vector<FieldNeighbour> neighbours;
        int right;
    } cases[] = {
        {"alone: the window's edge less its margin", {}, 395},
        {"a frame: as far from its right as its controls stand from its left",
         {Frame(10, 10, 300, 100), Control(15, 60, 200, 20)},
         304},
        {"a control on its right in its row, the close box among them", {Control(200, 45, 20, 20)}, 197},
        {"a frame beside it is a control in its row", {Frame(250, 0, 100, 100)}, 247},
        {"controls above, below or on its left leave the row free",
         {Control(200, 0, 50, 30), Control(200, 50, 50, 20), Control(0, 30, 18, 20)},
         395},
        {"a field already reaching further keeps its width", {Control(110, 30, 50, 20)}, 119},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldRoomRight(field, c.neighbours, 400), c.right) << c.name;
}

// A window with a field in a frame, a combo below it and, for one case, a hidden button beside it.
struct FieldWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* field = new QLineEdit(window.get());
};

FieldWindow MakeWindow(bool buttonBeside) {
    FieldWindow made;
    made.window->resize(400, 200);
    auto* frame = new QGroupBox(QStringLiteral("Csoport"), made.window.get());
    frame->setGeometry(10, 10, 360, 100);
    frame->lower();
    made.field->setReadOnly(true);
    made.field->setGeometry(20, 30, 100, 20);
    made.field->setAccessibleName(QStringLiteral("Választott csoport"));
    new QComboBox(made.window.get());
    made.window->findChild<QComboBox*>()->setGeometry(20, 60, 340, 20);
    if (buttonBeside) {
        // Shown in some states only: the field keeps off its place all the same.
        auto* button = new QPushButton(QStringLiteral("…"), made.window.get());
        button->setGeometry(300, 30, 60, 20);
        button->hide();
    }
    return made;
}

TEST(SetReadOnlyFieldText, ALongTextWidensTheFieldWithinItsRoomOrBecomesItsTooltipAndDescription) {
    const QString medium = QStringLiteral("[0000000014] Fürdő / Csoportos");
    const QString path =
        QStringLiteral("[0000000014] Fürdő / Csoportos / Iskolai csoportok délutáni turnusa");
    const QString shortText = QStringLiteral("[0000000002] Iroda");
    const struct {
        const char* name;
        bool buttonBeside;
        int roomRight;
    } cases[] = {{"in its frame", false, 359}, {"beside a hidden button", true, 297}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldWindow made = MakeWindow(c.buttonBeside);
        QLineEdit& field = *made.field;
        const int room = c.roomRight + 1 - field.x();
        const QFontMetrics metrics = field.fontMetrics();
        ASSERT_GT(metrics.horizontalAdvance(medium), field.width());
        ASSERT_LT(metrics.horizontalAdvance(medium), room - 20);
        ASSERT_GT(metrics.horizontalAdvance(path), room);

        SetReadOnlyFieldText(field, medium);
        EXPECT_TRUE(ShowsWholeText(field)) << field.width();
        EXPECT_LT(field.width(), room) << "no wider than the text needs";
        EXPECT_TRUE(field.toolTip().isEmpty());
        EXPECT_TRUE(field.accessibleDescription().isEmpty());
        EXPECT_EQ(FieldOutOfPlace(field), std::vector<std::string>{});

        SetReadOnlyFieldText(field, path);
        EXPECT_EQ(field.text(), path);
        EXPECT_EQ(field.geometry().right(), c.roomRight) << "as wide as its room";
        EXPECT_FALSE(ShowsWholeText(field));
        EXPECT_EQ(field.cursorPosition(), 0) << "the id shows, not the end";
        EXPECT_EQ(field.toolTip(), path);
        EXPECT_EQ(field.accessibleDescription(), path);
        EXPECT_EQ(field.accessibleName(), QStringLiteral("Választott csoport"));
        EXPECT_EQ(FieldOutOfPlace(field), std::vector<std::string>{});

        const QRect wide = field.geometry();
        SetReadOnlyFieldText(field, shortText);
        EXPECT_TRUE(field.toolTip().isEmpty()) << "no earlier path stays";
        EXPECT_TRUE(field.accessibleDescription().isEmpty());
        EXPECT_EQ(field.geometry(), wide) << "the field does not jump back and forth";
    }
}

// A field as wide as the text's advance less `narrowerBy` needs, in a window where a combo right beside
// it leaves it no room to widen.
void FixTheFieldsWidth(QWidget& window, QLineEdit& field, const QString& text, int narrowerBy) {
    window.resize(400, 100);
    field.setReadOnly(true);
    field.setGeometry(20, 30, 100, 20);
    const QFontMetrics metrics = field.fontMetrics();
    const int around = field.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    field.resize(around + metrics.horizontalAdvance(text) + 1 - narrowerBy, field.height());
    new QComboBox(&window);
    window.findChild<QComboBox*>()->setGeometry(field.geometry().right() + 3, 30, 100, 20);
}

TEST(SetReadOnlyFieldText, ATextThatShowsWholeWhereTheFieldCannotWidenIsNoTooltip) {
    // A record editor's id field, with the caption of the name right beside it: the id fits, and a
    // screen reader must not be told it twice.
    const QString id = QStringLiteral("0000000014");
    const struct {
        const char* name;
        int narrowerBy;
        bool toldWhole;
    } cases[] = {{"just wide enough", 0, false}, {"a pixel short", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* field = new QLineEdit(&window);
        const QFontMetrics metrics = field->fontMetrics();
        ASSERT_LT(metrics.minLeftBearing() + metrics.minRightBearing(), 0)
            << "a font whose glyphs never reach out of their advance shows nothing of this";
        FixTheFieldsWidth(window, *field, id, c.narrowerBy);

        SetReadOnlyFieldText(*field, id);
        EXPECT_EQ(ShowsWholeText(*field), !c.toldWhole);
        EXPECT_EQ(field->toolTip().toStdString(), c.toldWhole ? id.toStdString() : "");
        EXPECT_EQ(field->accessibleDescription().toStdString(), c.toldWhole ? id.toStdString() : "");
    }
}

// A glyph of the font that reaches out of its advance on the given side; none when no candidate does.
QChar GlyphReachingOut(const QFontMetrics& metrics, bool onTheRight) {
    for (const QChar candidate : QStringLiteral("fjyJ/ƒ")) {
        const int bearing = onTheRight ? metrics.rightBearing(candidate) : metrics.leftBearing(candidate);
        if (bearing < 0)
            return candidate;
    }
    return QChar();
}

TEST(SetReadOnlyFieldText, AFirstOrLastGlyphReachingOutOfTheAdvanceIsCut) {
    // In a field just as wide as the text's advance needs, a glyph at its end that reaches out of it (an
    // italic "f" at the end, a "j" at the start) is cut: the text is its tooltip and accessible
    // description.
    const struct {
        const char* name;
        bool onTheRight;
    } cases[] = {{"the last glyph", true}, {"the first glyph", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* field = new QLineEdit(&window);
        QFont italic = field->font();
        italic.setItalic(true);
        field->setFont(italic);
        const QChar reaching = GlyphReachingOut(field->fontMetrics(), c.onTheRight);
        ASSERT_FALSE(reaching.isNull()) << "no glyph of the font reaches out of its advance";
        // The other end of the text stays within its advance, so that only the glyph tried can cut it.
        const QString text = c.onTheRight ? QString(QStringLiteral("Raktárban ") + reaching)
                                          : QString(reaching + QStringLiteral(" Raktárban"));
        const QFontMetrics metrics = field->fontMetrics();
        ASSERT_GE(c.onTheRight ? metrics.leftBearing(text.front()) : metrics.rightBearing(text.back()), 0);
        FixTheFieldsWidth(window, *field, text, 0);

        SetReadOnlyFieldText(*field, text);
        EXPECT_EQ(field->toolTip(), text);
        EXPECT_EQ(field->accessibleDescription(), text);
    }
}

} // namespace
