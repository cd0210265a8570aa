/*
 * Refuses edits that would add a U+0000 or lengthen a text beyond the limit, by comparing the
 * proposed input with the last text the box reported.
 */
#include "fieldvalidator.h"

#include <QLineEdit>

CFieldValidator::CFieldValidator(QLineEdit* edit, int maxLength)
    : QValidator(edit), m_maxLength(maxLength), m_accepted(edit->text()) {
    QObject::connect(edit, &QLineEdit::textChanged, this,
                     [this](const QString& text) { m_accepted = text; });
    edit->setValidator(this);
}

QValidator::State CFieldValidator::validate(QString& input, int&) const {
    if (input.count(QChar(u'\0')) > m_accepted.count(QChar(u'\0'))) {
        if (m_refused)
            m_refused(Refusal::Nul, int(input.size() - m_accepted.size()));
        return Invalid;
    }
    // With a limit of 10 and a program-set text of 12, shortening to 11 passes although it is
    // still too long.
    if (input.size() > m_maxLength && input.size() > m_accepted.size()) {
        if (m_refused)
            m_refused(Refusal::TooLong, int(input.size() - m_accepted.size()));
        return Invalid;
    }
    return Acceptable;
}
