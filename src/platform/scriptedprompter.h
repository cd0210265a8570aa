#pragma once

#include "prompter.h"

#include <QStringList>
#include <deque>

// Test double: records every text shown and answers questions from a script.
// Questions beyond the script are answered with the default answer.
class CScriptedPrompter : public CPrompter {
public:
    explicit CScriptedPrompter(bool defaultAnswer = false) : m_defaultAnswer(defaultAnswer) {}

    void Message(const QString& text) override { m_messages.append(text); }
    bool Ask(const QString& text) override
    {
        m_questions.append(text);
        if (m_answers.empty())
            return m_defaultAnswer;
        bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    void AddAnswer(bool yes) { m_answers.push_back(yes); }
    const QStringList& Messages() const { return m_messages; }
    const QStringList& Questions() const { return m_questions; }
    void Clear()
    {
        m_messages.clear();
        m_questions.clear();
    }

private:
    bool m_defaultAnswer;
    std::deque<bool> m_answers;
    QStringList m_messages;
    QStringList m_questions;
};
