#pragma once
#include "support/test_env.h"

namespace wexo::test {

// Checks that exactly one message was shown, and what it said.
inline void expectOneMessage(const TestEnv& env, const QString& text, const QString& title, MsgIcon icon,
                             MsgButtons buttons, MsgResult defaultButton = MsgResult::Ok)
{
    QCOMPARE(env.messages.shown.size(), 1);
    const MessageRequest& m = env.messages.last();
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, title);
    QCOMPARE(m.icon, icon);
    QCOMPARE(m.buttons, buttons);
    QCOMPARE(m.defaultButton, defaultButton);
}

} // namespace wexo::test
