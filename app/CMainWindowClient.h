#pragma once

#include <functional>

#include <QWidget>

// The main window's client area under its menu bar: it paints the background and the header band,
// holds the list, the view buttons and the view widgets, and asks for a new layout when its size
// changes.
class CMainWindowClient : public QWidget {
    Q_OBJECT

public:
    explicit CMainWindowClient(QWidget* parent = nullptr);
    ~CMainWindowClient() override;

    void SetLayoutHandler(std::function<void()> handler) { m_layout = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> m_layout;
};
