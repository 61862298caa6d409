// Every docked panel and record editor of the program, shown and so fitted to its texts in the
// program's font: a control widened or pushed along its row must never lie over the panel's "×" (a
// click on it would open the control instead) nor stand outside the panel; shown again in a larger
// font, it is fitted to its texts in that font.
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/CDoorOpenDlg.h"
#include "app/panels/CFirmVehiclesDlg.h"
#include "editors/busservices/CBusServicesDlg.h"
#include "editors/departments/CDepartmentEditDlg.h"
#include "editors/doorgroups/CDoorGroupEditDlg.h"
#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"
#include "editors/doorgroups/CDoorGroupSelectorDlg.h"
#include "editors/firms/CFirmParkingLotsEditorDlg.h"
#include "editors/ntakprograms/CNTAKPrograEditorDlg.h"
#include "editors/righttemplates/CRightTemplateEditorDlg.h"
#include "editors/users/CProxyConverterDlg.h"
#include "editors/users/CUserEditDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "editors/weeks/CEditHoliday.h"
#include "editors/weeks/CTimezoneEditDlg.h"
#include "editors/weeks/CWorkGroupEditDlg.h"
#include "editors/worktime/CWorktimeEditDlg.h"
#include "editors/worktime/CWorktimeMonthEndsEditorDlg.h"
#include "guest/issuing/CBarcodeClientDlg.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/registration/CGuestClientDlg.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/MainWindowWithList.h"
#include "tests/ui/ReadOnlyFieldChecks.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/list/CListItemDelegate.h"
#include "ui/list/CMyHeaderCtrl.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/HeaderGeometry.h"
#include "views/filter/CFilterRulesDlg.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

constexpr int kCloseBoxId = 1003;

struct Window {
    const char* name;
    std::function<std::unique_ptr<plat::DialogBase>(QWidget* mainWindow)> make;
};

template <typename Panel>
Window Docked(const char* name) {
    return {name, [](QWidget* mainWindow) { return std::make_unique<Panel>(mainWindow); }};
}

std::vector<Window> ProgramWindows() {
    return {
        Docked<CUserEditDlg>("user editor"),
        Docked<CUserInfoDlg>("user info"),
        Docked<CDepartmentEditDlg>("department editor"),
        Docked<CDoorGroupEditDlg>("door group editor"),
        Docked<CDoorGroupGuestEditDlg>("door group guest settings"),
        Docked<CTimezoneEditDlg>("time zone editor"),
        Docked<CWorkGroupEditDlg>("work group editor"),
        Docked<CGuestInfoDlg>("guest payment panel"),
        Docked<CBarcodeClientDlg>("ticket issuing panel"),
        Docked<CGuestClientDlg>("guest card registration panel"),
        Docked<CAreaCapacityDlg>("area capacity panel"),
        Docked<CFirmVehiclesDlg>("firm vehicles panel"),
        Docked<CFilterRulesDlg>("filter rules panel"),
        {"manual door panel",
         [](QWidget* mainWindow) {
             auto doors = std::make_unique<CDoorOpenDlg>();
             doors->SetMainWindow(mainWindow);
             return doors;
         }},
        {"worktime day editor",
         [](QWidget* mainWindow) {
             return std::make_unique<CWorktimeEditDlg>(mainWindow, "Teszt Elek", "2025-12-29", 1, false,
                                                       false, WorktimeDayOperator{});
         }},
        Docked<CDoorGroupSelectorDlg>("door group selector"),
        Docked<CRightTemplateEditorDlg>("right template editor"),
        Docked<CBusServicesDlg>("bus services editor"),
        Docked<CNTAKPrograEditorDlg>("NTAK program editor"),
        Docked<CWorktimeMonthEndsEditorDlg>("month ends editor"),
        Docked<CProxyConverterDlg>("card code converter"),
        {"firm parking lots editor",
         [](QWidget* mainWindow) {
             return std::make_unique<CFirmParkingLotsEditorDlg>(1, "Kovács és Társa Kft.", mainWindow);
         }},
        {"holiday editor",
         [](QWidget* mainWindow) {
             return std::make_unique<CEditHoliday>(
                 mainWindow, PaidHolidays::Holiday{"2025-12-24", "2025-12-13", "Szenteste", true});
         }},
    };
}

std::string Describe(const QWidget& control) {
    const QRect place = control.geometry();
    std::string name = control.accessibleName().toStdString();
    if (name.empty())
        name = control.metaObject()->className();
    return name + " at " + std::to_string(place.left()) + ".." + std::to_string(place.right()) + " x " +
           std::to_string(place.top()) + ".." + std::to_string(place.bottom());
}

// Whether a control lying on the close box takes clicks or keys meant for it, or hides it: one the
// operator works, or any control stacked above it. A frame below it (the edge of a group box) does not.
bool CoversCloseBox(const QWidget& control, const QWidget& close) {
    if (!control.geometry().intersects(close.geometry()))
        return false;
    const QObjectList& stack = close.parentWidget()->children();
    return control.focusPolicy() != Qt::NoFocus || stack.indexOf(&control) > stack.indexOf(&close);
}

// The shown controls that cover the window's close box or reach past its edges.
std::vector<std::string> Misplaced(const plat::DialogBase& window) {
    std::vector<std::string> found;
    const QWidget* close = window.Item(kCloseBoxId);
    for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow() || !control->isVisibleTo(&window) || control == close)
            continue;
        if (close != nullptr && CoversCloseBox(*control, *close))
            found.push_back(Describe(*control) + " covers the close box");
        if (!window.rect().contains(control->geometry()))
            found.push_back(Describe(*control) + " stands outside the window of width " +
                            std::to_string(window.width()));
    }
    return found;
}

// Every panel and editor of the program is made in turn against a shown main window.
class ProgramWindowsBesideTheMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }

    // Panels that read from the server when they show tell that there is none.
    const plat::ScriptedMessageBox boxes;
    MainWindowWithList mainWindow;
};

TEST_F(ProgramWindowsBesideTheMainWindow, NoControlCoversTheCloseBoxOrStandsOutsideItsPanel) {
    for (const Window& entry : ProgramWindows()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<plat::DialogBase> window = entry.make(&mainWindow);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(Misplaced(*window), std::vector<std::string>{});
        window->hide();
    }
}

// Each group box of the window with the controls it wholly frames.
std::vector<std::pair<const QGroupBox*, std::vector<const QWidget*>>> Frames(const QWidget& window) {
    std::vector<std::pair<const QGroupBox*, std::vector<const QWidget*>>> frames;
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QGroupBox* box : window.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        std::vector<const QWidget*> framed;
        for (const QWidget* control : controls) {
            if (control != box && !control->isWindow() && box->geometry().contains(control->geometry()))
                framed.push_back(control);
        }
        frames.emplace_back(box, std::move(framed));
    }
    return frames;
}

TEST_F(ProgramWindowsBesideTheMainWindow, AFrameStillHoldsTheControlsItFramedOnceTheirTextsWidenedThem) {
    int widened = 0;
    for (const Window& entry : ProgramWindows()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<plat::DialogBase> window = entry.make(&mainWindow);
        const auto frames = Frames(*window);
        std::vector<int> builtWidths;
        for (const auto& [box, framed] : frames) {
            for (const QWidget* control : framed)
                builtWidths.push_back(control->width());
        }
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        std::size_t at = 0;
        for (const auto& [box, framed] : frames) {
            for (const QWidget* control : framed) {
                widened += control->width() > builtWidths[at++] ? 1 : 0;
                EXPECT_TRUE(box->geometry().contains(control->geometry()))
                    << Describe(*control) << " reaches out of " << Describe(*box);
            }
        }
        window->hide();
    }
    EXPECT_GT(widened, 0) << "no framed control was widened: the panels no longer show what this is about";
}

// What an operator sees of a panel: its size, where it docked, and where each of its controls stands.
struct PanelLayout {
    QSize size;
    QPoint place;
    std::vector<QRect> controls;

    bool operator==(const PanelLayout&) const = default;
};

PanelLayout LayoutOf(const QWidget& panel) {
    PanelLayout layout{panel.size(), panel.pos(), {}};
    for (const QWidget* control : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow())
            layout.controls.push_back(control->geometry());
    }
    return layout;
}

std::string Difference(const PanelLayout& first, const PanelLayout& now) {
    std::ostringstream text;
    text << "size " << first.size.width() << "x" << first.size.height() << " -> " << now.size.width() << "x"
         << now.size.height() << ", place " << first.place.x() << "," << first.place.y() << " -> "
         << now.place.x() << "," << now.place.y();
    for (std::size_t at = 0; at < std::min(first.controls.size(), now.controls.size()); ++at) {
        const QRect& was = first.controls[at];
        const QRect& is = now.controls[at];
        if (was != is)
            text << "; control " << at << " " << was.x() << "+" << was.width() << " -> " << is.x() << "+"
                 << is.width();
    }
    return text.str();
}

// What a panel reads from the server after it first showed: long group paths and program names in
// its fields and lists.
void ShowReadMeanwhile(QWidget& panel) {
    const QString path =
        QStringLiteral("[0000000014] Fürdő / Csoportos / Iskolai csoportok délutáni turnusa");
    for (QComboBox* combo : panel.findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
        combo->addItem(path);
    for (QLineEdit* field : panel.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        if (field->isReadOnly())
            field->setText(path);
    }
}

TEST_F(ProgramWindowsBesideTheMainWindow, APanelOpenedAgainKeepsItsSizeLayoutAndDockedPlace) {
    // The operator closes and opens the same panels all day, and they show what they read meanwhile:
    // fitting them to their texts again must not widen them a little more each time, nor move their
    // controls or their docked place.
    for (const Window& entry : ProgramWindows()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<plat::DialogBase> window = entry.make(&mainWindow);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const PanelLayout first = LayoutOf(*window);
        window->hide();
        ShowReadMeanwhile(*window);
        for (int reopening = 1; reopening <= 20; ++reopening) {
            window->hide();
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            const PanelLayout now = LayoutOf(*window);
            ASSERT_TRUE(now == first) << "opened again " << reopening << " times: " << Difference(first, now);
        }
        window->hide();
    }
}

// The buttons and read-only fields among the panel's direct controls (those the fitting sizes) whose
// texts do not fit them: a button narrower than its widest line, a field that does not show its text
// whole.
std::vector<const QWidget*> TextsCut(const QWidget& panel) {
    std::vector<const QWidget*> cut;
    for (const QWidget* control : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            int widest = 0;
            for (const QString& line : button->text().split(QLatin1Char('\n')))
                widest = std::max(widest, button->fontMetrics().horizontalAdvance(line));
            if (button->width() < widest)
                cut.push_back(button);
        } else if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
            if (field->isReadOnly() && !field->text().isEmpty() && !ShowsWholeText(*field))
                cut.push_back(field);
        }
    }
    return cut;
}

// The application's font for as long as it lives, as when the desktop's font changes.
class ApplicationFont {
public:
    explicit ApplicationFont(const QFont& font) { QApplication::setFont(font); }
    ~ApplicationFont() { QApplication::setFont(m_previous); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    const QFont m_previous = QApplication::font();
};

QFont HalfAgainAsLarge(QFont font) {
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * 3 / 2);
    else
        font.setPointSizeF(font.pointSizeF() * 1.5);
    return font;
}

TEST_F(ProgramWindowsBesideTheMainWindow, APanelShownAgainInALargerFontIsFittedToItsTextsAgain) {
    // Fitted once for its font, a panel shown again after the desktop's font grew must fit its
    // buttons and fields to their texts in that font, not keep the widths of the smaller one. (Some
    // texts here are language keys, longer than the panel's rows hold: those were cut already.)
    int panels = 0;
    for (const Window& entry : ProgramWindows()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<plat::DialogBase> window = entry.make(&mainWindow);
        if (qobject_cast<CDockedPanel*>(window.get()) == nullptr)
            continue; // a dialog of its own, not fitted when it shows
        ++panels;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const std::vector<const QWidget*> cutBefore = TextsCut(*window);
        window->hide();
        const QFont font = HalfAgainAsLarge(QApplication::font());
        const ApplicationFont larger(font);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->font().key() == font.key(); }))
            << "the hidden panel takes the desktop's new font";
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        std::vector<std::string> cutNow;
        for (const QWidget* control : TextsCut(*window)) {
            if (std::find(cutBefore.begin(), cutBefore.end(), control) == cutBefore.end())
                cutNow.push_back(Describe(*control) + " no longer holds its text");
        }
        EXPECT_EQ(cutNow, std::vector<std::string>{});
        EXPECT_EQ(Misplaced(*window), std::vector<std::string>{});
        window->hide();
    }
    EXPECT_GT(panels, 0);
}

// Whether a combo's field shows its text whole.
bool ShowsWhole(const QComboBox& combo, const QString& text) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    return field.width() >= combo.fontMetrics().horizontalAdvance(text);
}

// Whether a list column shows its caption and a cell text whole.
bool ShowsWhole(const CMyListCtrl& list, int column, const QString& cell) {
    const int width = list.GetColumnWidth(column);
    const QString caption = QString::fromStdString(list.GetColumnCaption(column));
    const int captionWidth = HeaderTextOrigin(QRect(0, 0, width, CMyHeaderCtrl::kHeight), false).x() +
                             QFontMetrics(list.GetHeaderCtrl()->Font()).horizontalAdvance(caption);
    const int cellWidth = list.fontMetrics().horizontalAdvance(cell);
    return captionWidth < width &&
           CListItemDelegate::TextRoom(QRect(0, 0, width, 16), cellWidth).width() >= cellWidth;
}

TEST(PanelFitting, CombosShowTheirWidestItemWhereTheirRowHasRoom) {
    const plat::ScriptedMessageBox boxes;
    MainWindowWithList mainWindow;
    const QString indefinite = QStringLiteral("[2] Határozatlan idejű");
    CUserEditDlg user(&mainWindow);
    user.RefillChoices({{}, {}, {}, {}, {}, {"[1] Ideiglenes", indefinite.toStdString()}});
    CBarcodeClientDlg issuing(&mainWindow);
    const QString program = QStringLiteral("[0000000012] Családi wellness és szauna délutáni program");
    issuing.ItemAs<QComboBox>(CBarcodeClientDlg::kIdProgram)->addItem(program);
    const struct {
        plat::DialogBase* panel;
        int combo;
        QString widest;
    } cases[] = {
        {&user, CUserEditDlg::kIdAccessMode, indefinite},
        {&issuing, CBarcodeClientDlg::kIdProgram, program},
        {&issuing, CBarcodeClientDlg::kIdIssueType, QStringLiteral("Kártya / Biléta / Karkötő")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widest.toStdString());
        c.panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.panel));
        EXPECT_TRUE(ShowsWhole(*c.panel->ItemAs<QComboBox>(c.combo), c.widest));
        EXPECT_EQ(Misplaced(*c.panel), std::vector<std::string>{});
        c.panel->hide();
    }
}

TEST(PanelFitting, AControlShownAfterThePanelFindsItsRoomFree) {
    // The guest panel shows its payment button only while a base fee is unpaid, after the panel has
    // shown: the discount button beside it must not have been widened into its place.
    MainWindowWithList mainWindow;
    CGuestInfoDlg payment(&mainWindow);
    QWidget* payBase = payment.Item(CGuestInfoDlg::kIdPayBase);
    payBase->hide();
    payment.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&payment));
    payBase->show();
    const auto* discount = payment.ItemAs<QAbstractButton>(CGuestInfoDlg::kIdCardDiscount);
    EXPECT_FALSE(discount->geometry().intersects(payBase->geometry()));
    EXPECT_GE(discount->width(), discount->fontMetrics().horizontalAdvance(discount->text()));
    EXPECT_EQ(Misplaced(payment), std::vector<std::string>{});
}

TEST(PanelFitting, TheWeekListsShowTheirDatesAndTimeCaptionsWhole) {
    MainWindowWithList mainWindow;
    CTimezoneEditDlg timezones(&mainWindow);
    CWorkGroupEditDlg workGroups(&mainWindow);
    const QString date = QStringLiteral("2025-12-29");
    EXPECT_TRUE(ShowsWhole(*timezones.List(), 0, date));
    EXPECT_TRUE(ShowsWhole(*workGroups.List(), 0, date));
    for (int column = 1; column < timezones.List()->GetColumnCount(); ++column) {
        SCOPED_TRACE(timezones.List()->GetColumnCaption(column));
        EXPECT_TRUE(ShowsWhole(*timezones.List(), column, QStringLiteral("23:59")));
    }
}

} // namespace
