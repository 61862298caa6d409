/*
 * Opens the combo list from the keyboard on the release of Up or Down, or of Enter when the text
 * begins an item after item 0. m_droppedByKey lets the Enter that closes a keyboard-opened list
 * pass without reopening it.
 */
#include "ui/controls/CMyComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

bool EnterOpensComboList(const QStringList& items, const QString& text) {
    // Starting at 1 means item 0 alone never opens the list.
    for (qsizetype index = 1; index < items.size(); ++index) {
        if (items.at(index).startsWith(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

CMyComboBox::CMyComboBox(QWidget* parent) : QComboBox(parent) {}

CMyComboBox::~CMyComboBox() = default;

bool CMyComboBox::IsListShown() const {
    return view() != nullptr && view()->isVisible();
}

QStringList CMyComboBox::Items() const {
    QStringList items;
    for (int index = 0; index < count(); ++index)
        items << itemText(index);
    return items;
}

void CMyComboBox::keyReleaseEvent(QKeyEvent* event) {
    // Only a hidden list is opened. The base class gets every release either way.
    if (!IsListShown()) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            m_droppedByKey = true;
            showPopup();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // This Enter closed the list the keyboard had opened, so it only clears the flag.
            if (m_droppedByKey) {
                m_droppedByKey = false;
            } else if (EnterOpensComboList(Items(), currentText())) {
                m_droppedByKey = true;
                showPopup();
            }
            break;
        default:
            break;
        }
    }
    QComboBox::keyReleaseEvent(event);
}
