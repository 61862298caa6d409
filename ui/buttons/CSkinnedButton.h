#pragma once

#include "ui/buttons/SkinnedButtonLook.h"

#include <QPixmap>
#include <QPushButton>

// The ordinary push button of every dialog and panel: a gradient that follows focus, hover and press,
// an optional icon beside the caption or alone. Clicks behave as any push button's.
class CSkinnedButton : public QPushButton {
    Q_OBJECT

public:
    explicit CSkinnedButton(QWidget* parent = nullptr);
    explicit CSkinnedButton(const QString& caption, QWidget* parent = nullptr);
    ~CSkinnedButton() override;

    // Replaces the icon by the program's icon resource at the given size; the icon is drawn beside
    // the caption when withCaption is set, else alone.
    void SetIcon(int iconResourceId, int width, int height, bool withCaption);
    void SetIcon(const QPixmap& icon, int width, int height, bool withCaption);

    bool IsHovered() const { return m_hover; }
    SkinnedButtonState VisualState() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap m_icon;
    bool m_hover = false;
    bool m_withCaption = false;
};
