/*
 * Publishes the members of the one CAppObjects through globals while it lives. It clears those
 * globals when it is destroyed, after the windows it adopted have been deleted.
 */
#include "app/shell/CAppObjects.h"

#include "app/shell/AppResources.h"

CAppObjects* g_appObjects = nullptr;
QFont* g_bigItalicFont = nullptr;
QFont* g_bigFont = nullptr;
QFont* g_controlFont = nullptr;
QFont* g_controlBoldFont = nullptr;
QFont* g_headerFont = nullptr;
const QImage* g_headerBitmapBits = nullptr;
const QImage* g_aboutBitmapBits = nullptr;

CAppObjects::CAppObjects() {
    LoadAppResources();
    g_appObjects = this;
    g_bigItalicFont = &bigItalicFont;
    g_bigFont = &bigFont;
    g_controlFont = &controlFont;
    g_controlBoldFont = &controlBoldFont;
    g_headerFont = &headerFont;
    g_buttonBar = &buttonBar;
}

CAppObjects::~CAppObjects() {
    // The windows are deleted first, so while they go the fonts and globals they may use are still
    // set.
    DestroyWindows();
    g_buttonBar = nullptr;
    g_headerBitmapBits = nullptr;
    g_aboutBitmapBits = nullptr;
    g_bigItalicFont = g_bigFont = g_controlFont = g_controlBoldFont = g_headerFont = nullptr;
    g_appObjects = nullptr;
}

void CAppObjects::DestroyWindows() {
    while (!m_windows.empty()) {
        // A QPointer reads null once its window has been deleted elsewhere, for example by its
        // parent, and deleting null does nothing.
        QPointer<QWidget> window = m_windows.back();
        m_windows.pop_back();
        delete window.data();
    }
}
