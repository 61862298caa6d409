#pragma once

#include <QObject>

class QEvent;
class QLabel;

// Fails the running test for every label of the program that would take its text for markup: each
// label is checked when it is polished (every widget is, once the event loop runs after it was made)
// and when it is shown, and every label still alive when a test ends. Qt's own labels (its tooltip,
// the parts of its message box and file dialog) are not the program's; the program writes markup
// into none of its labels.
class PlainLabelGuard : public QObject {
public:
    // Watches the whole application and checks at the end of every test.
    static void Install();

    // Adds a failure to the running test when the label is the program's and not plain text.
    static void Check(const QLabel& label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
