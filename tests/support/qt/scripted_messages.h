#pragma once
// Records every message the program shows and answers it from a script.

#include "platform/message_box.h"

#include <deque>
#include <vector>

namespace vandrel::test {

class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Answers for the next messages, in order; when the script runs out a
    // message gets Ok, Yes or the first button.
    void answer(MsgAnswer a) { m_script.push_back(a); }

    const std::vector<Message>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); m_script.clear(); }

private:
    std::deque<MsgAnswer> m_script;
    std::vector<Message> m_shown;
};

} // namespace vandrel::test
