/*
 * Maps a MessageRequest onto a QMessageBox and maps the pressed button back to a MessageAnswer.
 * ButtonAnswers gives each button set's answers in display order, and DefaultAnswer picks one of
 * them by the request's zero-based index. Show adds the buttons with any replacement texts, runs
 * the box and translates its result. ShowMessage is the shorthand that sends a request through
 * CurrentMessageBox, which returns an installed box or the Qt one held here.
 */
#include "platform/qt/QtMessageBox.h"

#include <atomic>

#include <QMessageBox>
#include <QPushButton>

namespace plat {
namespace {

// The return after the switch covers values outside the listed enumerators.
QMessageBox::StandardButton ToStandardButton(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    case MessageAnswer::Retry:
        return QMessageBox::Retry;
    case MessageAnswer::Abort:
        return QMessageBox::Abort;
    case MessageAnswer::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QtMessageBox g_qtMessageBox;
std::atomic<IMessageBox*> g_messageBox{nullptr};

} // namespace

// A value outside the listed sets is treated as Ok alone.
std::vector<MessageAnswer> ButtonAnswers(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return {MessageAnswer::Ok};
    case MessageButtons::OkCancel:
        return {MessageAnswer::Ok, MessageAnswer::Cancel};
    case MessageButtons::YesNo:
        return {MessageAnswer::Yes, MessageAnswer::No};
    case MessageButtons::YesNoCancel:
        return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    case MessageButtons::RetryCancel:
        return {MessageAnswer::Retry, MessageAnswer::Cancel};
    case MessageButtons::AbortRetryIgnore:
        return {MessageAnswer::Abort, MessageAnswer::Retry, MessageAnswer::Ignore};
    }
    return {MessageAnswer::Ok};
}

// An index outside the set falls back to the first button; 5 with YesNo, for example, gives Yes.
MessageAnswer DefaultAnswer(const MessageRequest& request) {
    const std::vector<MessageAnswer> answers = ButtonAnswers(request.buttons);
    const bool inRange =
        request.defaultButton >= 0 && request.defaultButton < static_cast<int>(answers.size());
    return answers[inRange ? static_cast<std::size_t>(request.defaultButton) : 0];
}

MessageAnswer QtMessageBox::Show(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(ToIcon(request.icon), QString::fromStdString(request.caption), QString(),
                    QMessageBox::NoButton, parent);
    // Texts come from the server and from operators: "<b>" must show as typed. The format is set
    // before the text, which the box would otherwise judge as markup (and wrap as such).
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.text));
    const std::vector<MessageAnswer> buttons = ButtonAnswers(request.buttons);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* button = box.addButton(ToStandardButton(buttons[i]));
        // Texts pair with answers by position. Buttons without a text keep Qt's standard label,
        // and extra texts are ignored.
        if (i < request.buttonTexts.size())
            button->setText(QString::fromStdString(request.buttonTexts[i]));
    }
    box.setDefaultButton(ToStandardButton(DefaultAnswer(request)));
    // Every button was added as a standard button, so exec's result can be matched against the
    // standard button of each answer.
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (MessageAnswer answer : buttons) {
        if (ToStandardButton(answer) == pressed)
            return answer;
    }
    // Closed without a button: the box's escape answer. Abort/Retry/Ignore has no cancelling button;
    // closing it stops rather than skips.
    if (request.buttons == MessageButtons::AbortRetryIgnore)
        return MessageAnswer::Abort;
    // The last answer of each remaining set serves as its escape answer: No for YesNo, Cancel for
    // OkCancel, YesNoCancel and RetryCancel, and Ok for Ok alone.
    return buttons.back();
}

IMessageBox& CurrentMessageBox() {
    IMessageBox* installed = g_messageBox.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : g_qtMessageBox;
}

IMessageBox* SetMessageBox(IMessageBox* messageBox) {
    return g_messageBox.exchange(messageBox, std::memory_order_acq_rel);
}

MessageAnswer ShowMessage(QWidget* parent, const std::string& text, const std::string& caption,
                          MessageButtons buttons, MessageIcon icon, int defaultButton) {
    return CurrentMessageBox().Show(parent, MessageRequest{text, caption, buttons, icon, defaultButton});
}

} // namespace plat
