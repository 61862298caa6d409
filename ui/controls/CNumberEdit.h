#pragma once

#include <QLineEdit>

// An edit that takes digits only as they are typed ("ö" and "Ö" type '0', see NumericKeyRule).
// A text set by the program or pasted is taken as it is.
class CNumberEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CNumberEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
