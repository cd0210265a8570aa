/*
 * Puts a text on standard error, in a modal box, or both, as two flags decide. Message and Ask
 * keep the same order: echo first, return early when not interactive, and only then build a box
 * and wait for the user.
 */
#include "messageboxprompter.h"

#include <QMessageBox>
#include <cstdio>

CMessageBoxPrompter::CMessageBoxPrompter(QWidget* parent) : m_parent(parent) {}

QString CMessageBoxPrompter::Title() {
    return QStringLiteral("Zorvik");
}

void CMessageBoxPrompter::Echo(const QString& text) const {
    const QByteArray bytes = (QStringLiteral("zorvik: ") + text + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void CMessageBoxPrompter::Message(const QString& text) {
    if (m_echo || !m_interactive)
        Echo(text);
    if (!m_interactive)
        return;
    QMessageBox box(QMessageBox::Information, Title(), text, QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool CMessageBoxPrompter::Ask(const QString& text) {
    if (m_echo || !m_interactive)
        Echo(text);
    if (!m_interactive)
        return false;
    QMessageBox box(QMessageBox::Question, Title(), text, QMessageBox::Yes | QMessageBox::No,
                    m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    // Only the Yes button itself counts, so any other way of closing the box gives false.
    return box.clickedButton() == box.button(QMessageBox::Yes);
}
