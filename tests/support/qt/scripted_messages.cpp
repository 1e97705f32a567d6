/*
 * Installs a responder that stores a copy of each message, then takes the next scripted answer or,
 * with none left, falls back to Yes or Ok.
 */
#include "support/qt/scripted_messages.h"

#include <QStringList>

namespace vandrel::test {

ScriptedMessages::ScriptedMessages()
{
    setMessageResponder([this](const Message& m) {
        m_shown.push_back(m);
        if (!m_script.empty()) {
            MsgAnswer a = m_script.front();
            m_script.pop_front();
            return a;
        }
        switch (m.buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
        default: return MsgAnswer::Ok;
        }
    });
}

// The responder captures this, so it must not outlive the object.
ScriptedMessages::~ScriptedMessages() { setMessageResponder({}); }

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const auto& m : m_shown)
        out << m.text;
    return out;
}

} // namespace vandrel::test
