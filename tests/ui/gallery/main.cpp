// The control kit's gallery: every control in its states, for a person to look at.
//   korvanta-gallery              shows the window
//   korvanta-gallery --png FILE   writes the window to FILE and ends (works on the offscreen platform)
#include "platform/core/ProcessSetup.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtColor.h"
#include "tests/ui/gallery/PaintedSample.h"
#include "ui/ThemeColour.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/buttons/CToolButton.h"
#include "ui/buttons/GradientFrame.h"
#include "ui/buttons/SkinnedButtonLook.h"
#include "ui/buttons/ToolButtonLook.h"
#include "ui/controls/CHexEdit.h"
#include "ui/controls/CMessageBar.h"
#include "ui/controls/CMyComboBox.h"
#include "ui/pictures/CImage.h"

#include <cstdio>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Panel colour, light edge and shadow for the gradient-frame samples.
constexpr COLORREF kPanelColour = RGB(144, 160, 176);
constexpr COLORREF kPanelLight = RGB(192, 200, 208);
constexpr COLORREF kPanelShadow = RGB(96, 104, 112);

// A transparent square holding a blue disc inset by one pixel, with a white bar down its middle.
// At 16 pixels the bar sits at x 7, y 4 and is 3 wide and 8 tall.
QPixmap SampleIcon(int size) {
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(plat::ToQColor(RGB(40, 120, 200)));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, size - 2, size - 2);
    painter.setBrush(Qt::white);
    painter.drawRect(size / 2 - 1, size / 4, 3, size / 2);
    return icon;
}

// Puts the sample centred above its caption. Both widgets are owned by the returned box through
// its layout.
QWidget* Captioned(const QString& caption, QWidget* sample) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(sample, 0, Qt::AlignHCenter);
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    return box;
}

// The trailing stretch keeps the samples packed to the left of the group.
QGroupBox* Row(const QString& title, const QList<QWidget*>& widgets) {
    auto* group = new QGroupBox(title);
    auto* layout = new QHBoxLayout(group);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return group;
}

QGroupBox* GradientFrames() {
    QList<QWidget*> samples;
    struct Look {
        const char* caption;
        int steps;
        bool sunken;
    };
    for (const Look& look : {Look{"panel, 4 raised", 4, false}, Look{"4 sunken", 4, true},
                             Look{"7 raised", 7, false}, Look{"7 sunken", 7, true}}) {
        // The lambda copies look, because the range-for refers to elements of a temporary list
        // that is gone by the time the sample paints.
        samples << Captioned(QString::fromUtf8(look.caption),
                             new PaintedSample(QSize(96, 48), [look](QPainter& painter, QSize size) {
                                 DrawGradientFrame(painter, 0, 0, size.width(), size.height(), true,
                                                   kPanelColour, look.steps, kPanelLight, kPanelShadow,
                                                   look.sunken);
                             }));
    }
    return Row(QStringLiteral("DrawGradientFrame"), samples);
}

QGroupBox* SkinnedButtons() {
    QList<QWidget*> samples;
    struct Look {
        const char* caption;
        SkinnedButtonState state;
    };
    const QPixmap icon = SampleIcon(16);
    // Each caption is paired with the state it labels; the painted samples show states that cannot
    // be held on a live button.
    for (const Look& look :
         {Look{"normal", {false, false, false, true}}, Look{"focus", {true, false, false, true}},
          Look{"hover", {false, true, false, true}}, Look{"pressed", {false, true, true, true}},
          Look{"disabled", {false, false, false, false}}}) {
        samples << Captioned(QString::fromUtf8(look.caption),
                             new PaintedSample(QSize(90, 25), [look](QPainter& painter, QSize size) {
                                 // The painted captions use the same dialog font the live buttons
                                 // below are given.
                                 painter.setFont(plat::DialogFont());
                                 PaintSkinnedButton(painter, size, look.state, QStringLiteral("Mentés"),
                                                    QPixmap(), false);
                             }));
    }
    samples << Captioned(QStringLiteral("icon + caption, hover"),
                         new PaintedSample(QSize(110, 25), [icon](QPainter& painter, QSize size) {
                             painter.setFont(plat::DialogFont());
                             PaintSkinnedButton(painter, size, {false, true, false, true},
                                                QStringLiteral("Törlés"), icon, true);
                         }));
    auto* live = new CSkinnedButton(QStringLiteral("Élő gomb"));
    live->setFont(plat::DialogFont());
    live->setFixedSize(90, 25);
    auto* liveIcon = new CSkinnedButton(QStringLiteral("×"));
    liveIcon->SetIcon(icon, 16, 16, false);
    liveIcon->setFixedSize(25, 25);
    auto* disabled = new CSkinnedButton(QStringLiteral("Tiltva"));
    disabled->setFont(plat::DialogFont());
    disabled->setFixedSize(90, 25);
    disabled->setEnabled(false);
    samples << Captioned(QStringLiteral("live"), live) << Captioned(QStringLiteral("live, icon"), liveIcon)
            << Captioned(QStringLiteral("live, disabled"), disabled);
    return Row(QStringLiteral("CSkinnedButton"), samples);
}

QGroupBox* ToolButtons(QWidget* owner) {
    QList<QWidget*> samples;
    // Computed once and copied into each sample's painter. The blink set is built from the blink
    // colour with the same factor.
    const ToolButtonColourSet colours = ComputeToolButtonColours(g_themeColour, StoredToolButtonFactor(0.2f));
    const ToolButtonColourSet blink =
        ComputeToolButtonColours(ToolButtonBlinkColour(g_themeColour), StoredToolButtonFactor(0.2f));
    const QPixmap icon = SampleIcon(32);
    struct Look {
        const char* caption;
        ToolButtonState state;
        bool blinkColour;
    };
    for (const Look& look :
         {Look{"normal", {}, false}, Look{"hover", {false, false, true, false, true}, false},
          Look{"pressed", {true, false, false, false, true}, false},
          Look{"focus", {false, false, false, true, true}, false}, Look{"blink colour", {}, true},
          Look{"disabled", {false, false, false, false, false}, false}}) {
        const ToolButtonColourSet set = look.blinkColour ? blink : colours;
        samples << Captioned(
            QString::fromUtf8(look.caption),
            new PaintedSample(QSize(48, 48), [look, set, icon](QPainter& painter, QSize size) {
                painter.setFont(plat::DialogFont());
                // The disabled sample is painted without its icon.
                PaintToolButton(painter, size, set, look.state, QStringLiteral("Nézet"),
                                look.state.enabled ? icon : QPixmap());
            }));
    }
    // Live: a pressed one, a blinking one; a press moves the pressed state.
    auto* first = new CToolButton(owner);
    auto* second = new CToolButton(owner);
    auto* blinking = new CToolButton(owner);
    for (CToolButton* button : {first, second, blinking}) {
        button->setFixedSize(48, 48);
        button->SetIcon(icon, 32, 32);
    }
    // Shared by the three connected lambdas, so every slot reads and updates one pointer that
    // lives as long as any connection.
    auto current = std::make_shared<CToolButton*>(nullptr);
    for (CToolButton* button : {first, second, blinking}) {
        // The same release-the-previous rule as a main window, so pressing a live button moves the
        // pressed state.
        QObject::connect(button, &CToolButton::ViewButtonPressed, owner, [current](CToolButton* pressed) {
            if (*current != nullptr && *current != pressed)
                (*current)->OnCommand(kViewButtonCommand);
            *current = pressed;
        });
    }
    first->setToolTip(QStringLiteral("pressed view"));
    *current = first;
    // Queued, so it runs only once app.exec() starts delivering events.
    QMetaObject::invokeMethod(
        first, [first] { first->OnCommand(0); }, Qt::QueuedConnection);
    blinking->SetBlinking(true, 500, false);
    samples << Captioned(QStringLiteral("live"), first) << Captioned(QStringLiteral("live"), second)
            << Captioned(QStringLiteral("live, blinking"), blinking);
    // Show the first as the current view.
    QTimer::singleShot(0, first, [first] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(first, &press);
    });
    return Row(QStringLiteral("CToolButton"), samples);
}

QGroupBox* EditsAndPictures() {
    auto* hex = new CHexEdit;
    hex->setText(QStringLiteral("0A1B2C3D"));
    hex->setFixedWidth(120);
    auto* combo = new CMyComboBox;
    combo->setEditable(true);
    combo->addItems({QStringLiteral("Körte"), QStringLiteral("Alma"), QStringLiteral("Barack")});
    combo->setFixedWidth(120);
    QList<QWidget*> samples{Captioned(QStringLiteral("CHexEdit"), hex),
                            Captioned(QStringLiteral("CMyComboBox"), combo)};
    for (const char* file : {"halves.jpg", "halves.gif", "halves.bmp", "halves.ico", "broken.jpg"}) {
        // Shared so every copy of the painter refers to the same loaded picture.
        auto picture = std::make_shared<CImage>();
        picture->OpenFile(std::string(KORVANTA_TEST_DATA_DIR) + "/pictures/" + file);
        samples << Captioned(QString::fromUtf8(file),
                             new PaintedSample(QSize(64, 32), [picture](QPainter& painter, QSize size) {
                                 painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
                                 // When DrawImage reports failure, as the row title expects for
                                 // the broken file, a dash is drawn on the white ground instead.
                                 if (!picture->DrawImage(&painter, QRect(QPoint(0, 0), size)))
                                     painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter,
                                                      QStringLiteral("—"));
                             }));
    }
    return Row(QStringLiteral("CHexEdit, CMyComboBox, CImage (stretched; the broken file is refused)"),
               samples);
}

} // namespace

int main(int argc, char** argv) {
    plat::IgnoreSigpipe();
    QApplication app(argc, argv);
    plat::UseCNumericLocale();
    plat::LoadBundledFonts();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Korvanta control gallery"));
    window.setFont(plat::DialogFont());
    auto* layout = new QVBoxLayout(&window);
    // The message bar is a child of the window outside the layout; the extra top margin of
    // CMessageBar::kHeight keeps the rows clear of it.
    layout->setContentsMargins(8, CMessageBar::kHeight + 8, 8, 8);
    layout->addWidget(GradientFrames());
    layout->addWidget(SkinnedButtons());
    layout->addWidget(ToolButtons(&window));
    layout->addWidget(EditsAndPictures());

    auto* bar = new CMessageBar(&window);
    auto* notice = new CSkinnedButton(QStringLiteral("Értesítés mutatása"));
    notice->setFixedSize(140, 25);
    auto* error = new CSkinnedButton(QStringLiteral("Hiba mutatása"));
    error->setFixedSize(140, 25);
    // Both buttons show the bar for 3000 ms; the notice passes false and the error passes true.
    QObject::connect(notice, &QPushButton::clicked, bar,
                     [bar] { bar->Show("A változások mentésre kerültek!", false, 3000); });
    QObject::connect(error, &QPushButton::clicked, bar,
                     [bar] { bar->Show("Nem sikerült kapcsolódni a szerverhez.", true, 3000); });
    layout->addWidget(Row(QStringLiteral("CMessageBar (click it to dismiss)"), {notice, error}));
    layout->addStretch();

    window.resize(980, 720);
    window.show();
    // Shown for 60 s at start, so the bar is on screen in a --png capture.
    bar->Show("Nem sikerült kapcsolódni a szerverhez.", true, 60000);

    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype pngAt = arguments.indexOf(QStringLiteral("--png"));
    // --png acts only when a file name follows it; otherwise the window is simply shown.
    if (pngAt >= 0 && pngAt + 1 < arguments.size()) {
        // The grab waits 100 ms into the event loop, after the zero-delay press has run. Capturing
        // window by reference holds because window outlives app.exec().
        QTimer::singleShot(100, &window, [&window, file = arguments.at(pngAt + 1)] {
            const bool saved = window.grab().save(file);
            std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "could not write",
                         qPrintable(file));
            // The exit code tells whether the file was written: 0 if so, 1 if not.
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
