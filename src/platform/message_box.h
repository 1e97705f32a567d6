#pragma once
// Every message the program shows goes through showMessage(), so that tests
// can answer it without anything modal blocking.

#include <QString>
#include <functional>

class QWidget;

namespace vandrel {

enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct Message {
    QString text;
    QString title;   // empty: the application title "Vandrel"
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

inline const QString kApplicationTitle = QStringLiteral("Vandrel");
inline const QString kProgramTitle = QStringLiteral("Vandrel Programming Software");

// Shows the message (modal) and returns the button pressed. A closed box
// answers Cancel where there is one, otherwise No or Ok.
MsgAnswer showMessage(const Message& message, QWidget* parent = nullptr);

// Tests install a responder that records the message and returns an answer;
// pass an empty function to restore the real message box.
using MessageResponder = std::function<MsgAnswer(const Message&)>;
void setMessageResponder(MessageResponder responder);

} // namespace vandrel
