#include "messageboxprompter.h"

#include <QMessageBox>

CMessageBoxPrompter::CMessageBoxPrompter(QWidget* parent) : m_parent(parent) {}

QString CMessageBoxPrompter::Title() {
    return QStringLiteral("Zorvik");
}

void CMessageBoxPrompter::Message(const QString& text) {
    QMessageBox box(QMessageBox::Information, Title(), text, QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool CMessageBoxPrompter::Ask(const QString& text) {
    QMessageBox box(QMessageBox::Question, Title(), text, QMessageBox::Yes | QMessageBox::No,
                    m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes);
}
