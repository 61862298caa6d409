#pragma once

#include "app/mainwindow/CFrameDragger.h"

#include <functional>

#include <QWidget>

// The main window's client area under its menu bar: it paints the background, the header band, the
// size grip and the clock, holds the list, the view buttons and the view widgets, asks for a new
// layout when its size changes, and moves and sizes the frameless window from its free spots.
class CMainWindowClient : public QWidget {
    Q_OBJECT

public:
    explicit CMainWindowClient(QWidget* parent = nullptr);
    ~CMainWindowClient() override;

    void SetLayoutHandler(std::function<void()> handler) { m_layout = std::move(handler); }
    // Where the clock goes: the height of the widget rows under the list and where they end.
    void SetClockPlace(int filterAreaHeight, int minX);
    // The clock's text changed (an empty text draws no clock).
    void SetClockText(const QString& text);
    // The area the clock's text covers, shadow included; empty without a text.
    QRect ClockRect() const;
    // The band's stand-in for screen readers: named, with the view's title as its description.
    const QWidget* HeaderBand() const { return m_headerBand; }
    // Where the view's title, its far shadow included, ends in the band.
    int TitleRight(const QString& title) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QFont ClockFont() const;
    QFont TitleFont() const;
    QPoint ClockTextPosition() const;

    std::function<void()> m_layout;
    CFrameDragger m_dragger;
    QWidget* m_headerBand;
    int m_filterAreaHeight = 0;
    int m_clockMinX = 0;
    QString m_clockText;
};
