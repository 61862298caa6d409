#pragma once

#include <QLabel>
#include <QString>

class QWidget;

// The program's label: its text shows as plain text, whatever it holds. A QLabel of its own guesses
// (Qt::AutoText) and takes a text that looks like markup for rich text, which loads every <img src>
// it names from the local file system: a name from the server such as `<img src="/dev/zero">` would
// read that file. Every window makes its labels with this class; none writes markup into one.
class PlainLabel : public QLabel {
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    PlainLabel(const QString& text, QWidget* parent);
};
