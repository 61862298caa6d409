#pragma once

// The application object: it only runs the main window. Everything the program needs before the
// operator can work happens in the main window's start-up.
class CWRBClientApp {
public:
    // Runs the main window modally; false, so that the program ends when the window closes.
    bool InitInstance();
};

extern CWRBClientApp theApp;
