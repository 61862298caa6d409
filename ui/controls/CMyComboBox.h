#pragma once

#include <QComboBox>
#include <QStringList>

// Whether Enter opens the list: the text begins an item other than the first, found as the classic
// prefix search does when it starts after item 0 (items 1…n−1, then item 0), without regard to case.
bool EnterOpensComboList(const QStringList& items, const QString& text);

// A combo box that opens its list from the keyboard: the release of Up or Down opens it, and so
// does the release of Enter when the text begins an item other than the first, unless that Enter
// closed a list the keyboard had opened.
class CMyComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CMyComboBox(QWidget* parent = nullptr);
    ~CMyComboBox() override;

    bool DroppedByKey() const { return m_droppedByKey; }
    bool IsListShown() const;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QStringList Items() const;

    bool m_droppedByKey = false;
};
