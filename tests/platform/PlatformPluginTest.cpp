/*
 * Checks when PreferX11WhenAvailable sets QT_QPA_PLATFORM to xcb. It does so only when both
 * WAYLAND_DISPLAY and DISPLAY are set and the variable was unset; in every other case it leaves
 * the variable as it found it.
 */
#include "platform/qt/PlatformPlugin.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

namespace {

TEST(PlatformPlugin, X11IsPreferredOnlyWhenBothDisplaysExistAndNothingWasChosen) {
    struct Case {
        const char* chosen; // nullptr: not set
        const char* wayland;
        const char* x11;
        const char* expected; // nullptr: still not set
    };
    const Case cases[] = {
        {nullptr, "wayland-0", ":0", "xcb"},
        {nullptr, "wayland-0", nullptr, nullptr},
        {nullptr, nullptr, ":0", nullptr},
        {"wayland", "wayland-0", ":0", "wayland"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh ScopedEnvironment. A null value in the table unsets that variable
        // instead of setting it.
        ScopedEnvironment environment;
        for (auto [name, value] : {std::pair{"QT_QPA_PLATFORM", c.chosen},
                                   std::pair{"WAYLAND_DISPLAY", c.wayland}, std::pair{"DISPLAY", c.x11}}) {
            if (value != nullptr)
                environment.Set(name, value);
            else
                environment.Unset(name);
        }
        plat::PreferX11WhenAvailable();
        if (c.expected == nullptr) {
            EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
        } else {
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.expected));
        }
    }
}

} // namespace
