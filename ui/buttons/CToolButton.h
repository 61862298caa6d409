#pragma once

#include "platform/qt/WindowTimers.h"
#include "ui/buttons/ToolButtonLook.h"

#include <QAbstractButton>
#include <QPixmap>

// The command a view button sends to its parent when it is pressed, and that the parent sends back
// to the previously pressed button to release it.
inline constexpr int kViewButtonCommand = 106;

// A view button of the main window's button bar. A left press (or Space with the focus) makes it the
// pressed one and tells the parent through ViewButtonPressed, at once and with no click of its own;
// the parent releases the previous one with OnCommand(kViewButtonCommand), so that one view button
// is pressed at a time. click() (a screen reader's press) does the same. The button is named after
// its tooltip, its view's title, unless it is given a name of its own. It can blink between its base
// colour and a redder one.
class CToolButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CToolButton(QWidget* parent = nullptr);
    ~CToolButton() override;

    // Stores the base colour and the factor (clamped to 0.1…0.9), derives the blink colour and
    // applies the colour of the current blink phase.
    void SetBaseColour(COLORREF colour, float factor);
    void ApplyColour(COLORREF colour, bool repaint);
    void SetIcon(int iconResourceId, int width, int height);
    void SetIcon(const QPixmap& icon, int width, int height);

    // On starts the blink timer unless the button blinks already (restart starts it anew); off stops
    // it and shows the base colour. A call from another thread is carried out on the button's.
    void SetBlinking(bool on, int intervalMs, bool restart);

    // kViewButtonCommand releases the button.
    void OnCommand(int id);
    // Shows the button pressed and announces it, as the operator's click does (the start-up chooses
    // the first view this way).
    void Press();

    bool IsPressed() const { return m_pressed; }
    bool IsBlinking() const { return m_blinking; }
    bool IsHovered() const { return m_hover; }
    COLORREF BaseColour() const { return m_baseColour; }
    COLORREF BlinkColour() const { return m_blinkColour; }
    const ToolButtonColourSet& Colours() const { return m_colours; }
    ToolButtonState VisualState() const;

Q_SIGNALS:
    // Emitted directly when the button is pressed (the view switch relies on it being synchronous).
    void ViewButtonPressed(CToolButton* button);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static constexpr int kBlinkTimer = 1;

    void OnTimer(int id);

    plat::WindowTimers m_timers;
    QPixmap m_icon;
    bool m_pressed = false;
    bool m_hover = false;
    bool m_blinking = false;
    bool m_blinkPhase = false;
    COLORREF m_baseColour = 0;
    COLORREF m_blinkColour = 0;
    float m_factor = 0.8f;
    ToolButtonColourSet m_colours{};
    // The tooltip the accessible name was last taken from.
    QString m_nameFromToolTip;
};
