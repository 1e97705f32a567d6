/*
 * Shows a message and turns the result into a MsgAnswer, asking the installed responder first and
 * opening a modal QMessageBox only when there is none. Two switches translate the program's
 * buttons and icons into Qt's, and showMessage() translates the pressed button back.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace vandrel {

namespace {
MessageResponder& responder()
{
    static MessageResponder r;
    return r;
}

QMessageBox::StandardButtons standardButtons(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enumerators; Ok still gives the box a button to close it
    // with.
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MsgIcon i)
{
    switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void setMessageResponder(MessageResponder r) { responder() = std::move(r); }

MsgAnswer showMessage(const Message& message, QWidget* parent)
{
    // The responder gets the message as passed, so an empty title stays empty here; the
    // application title is filled in only for the real box.
    if (responder())
        return responder()(message);

    QMessageBox box(standardIcon(message.icon),
                    message.title.isEmpty() ? kApplicationTitle : message.title,
                    message.text, standardButtons(message.buttons), parent);
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: break;
    }
    // Closed without a button (Esc or the close box).
    switch (message.buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    // OkCancel and YesNoCancel both end here, so closing the box never counts as consent.
    default: return MsgAnswer::Cancel;
    }
}

} // namespace vandrel
