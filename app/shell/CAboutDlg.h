#pragma once

#include "platform/qt/DialogBase.h"

// The about box: borderless and painted by itself, with the program's picture, the word "Client",
// the build text and a notice line. A click anywhere or Escape closes it; Enter does not.
class CAboutDlg : public plat::DialogBase {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

protected:
    void OnOK() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
