#include "tests/support/PlainLabelGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace {

// Qt's own labels: its tooltip (a label class of its own), the parts of its message box ("qt_…") and
// the captions of its file dialog, which are Qt's texts (the files it lists are no labels).
bool IsQtsOwn(const QLabel& label) {
    const QWidget* window = label.window();
    return qstrcmp(label.metaObject()->className(), "QTipLabel") == 0 ||
           label.objectName().startsWith(QLatin1String("qt")) ||
           (window != nullptr && window->inherits("QFileDialog"));
}

QString Describe(const QLabel& label) {
    const QWidget* window = label.window();
    return QStringLiteral("a label of %1 (name \"%2\", accessible name \"%3\", text \"%4\")")
        .arg(QString::fromLatin1(window != nullptr ? window->metaObject()->className() : "no window"),
             label.objectName(), label.accessibleName(), label.text());
}

class CheckLabelsAtTestEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
        for (const QWidget* widget : QApplication::allWidgets()) {
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                PlainLabelGuard::Check(*label);
        }
    }
};

} // namespace

void PlainLabelGuard::Install() {
    static PlainLabelGuard guard;
    QCoreApplication::instance()->installEventFilter(&guard);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CheckLabelsAtTestEnd);
}

void PlainLabelGuard::Check(const QLabel& label) {
    if (label.textFormat() == Qt::PlainText || IsQtsOwn(label))
        return;
    ADD_FAILURE() << "Not plain text: " << Describe(label).toStdString()
                  << ". A label the program makes shows what it is given as text (PlainLabel).";
}

bool PlainLabelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
        if (const auto* label = qobject_cast<const QLabel*>(watched))
            Check(*label);
    }
    return false;
}
