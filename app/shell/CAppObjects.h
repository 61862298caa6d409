#pragma once

#include "app/mainwindow/CButtonBar.h"

#include <vector>

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

// The program's long-lived objects that need the Qt application: fonts, pictures and the windows of
// the panels and controls that live for the whole run. Widgets and even fonts cannot be made before
// the application object nor outlive it, so one CAppObjects is made right after the application
// object and destroyed before it; its windows go in the reverse order of their creation, each one
// only if nothing (its parent, say) has deleted it already.
class CAppObjects {
public:
    CAppObjects();
    ~CAppObjects();
    CAppObjects(const CAppObjects&) = delete;
    CAppObjects& operator=(const CAppObjects&) = delete;

    // Records a window made at start-up in its global; it is deleted with the others, last made first.
    template <typename Window>
    Window* Adopt(QPointer<Window>& global, Window* window) {
        global = window;
        m_windows.emplace_back(window);
        return window;
    }
    // Deletes every adopted window still alive, last made first. Also run by the destructor.
    void DestroyWindows();

    QFont bigItalicFont;
    QFont bigFont;
    QFont controlFont;
    QFont controlBoldFont;
    QFont headerFont;
    // The header band's logo and the about box's picture; null images when the program has none.
    QImage headerBitmap;
    QImage aboutBitmap;
    CButtonBar buttonBar;

private:
    std::vector<QPointer<QWidget>> m_windows;
};

// The one instance while it exists, else null.
extern CAppObjects* g_appObjects;

// The fonts made at start-up ("not created" until then: the application's default font).
extern QFont* g_bigItalicFont;
extern QFont* g_bigFont;
extern QFont* g_controlFont;
extern QFont* g_controlBoldFont;
extern QFont* g_headerFont;
// The pictures loaded at start-up; null when the program has no such picture.
extern const QImage* g_headerBitmapBits;
extern const QImage* g_aboutBitmapBits;
