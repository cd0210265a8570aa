#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <typeinfo>

// Watches for modal boxes and dialogs while a test runs code that opens them:
// each one seen is noted (its class and, for a message box, its text) and then
// answered as the test says (by default closed, as Escape would).
class CModalCloser {
public:
    explicit CModalCloser(std::function<void(QWidget*)> answer = nullptr)
        : m_answer(std::move(answer)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    QStringList classes;
    QStringList texts;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        m_last = modal;
        // The C++ class, which names our dialogs that have no meta-object of their own.
        classes.append(QString::fromLatin1(typeid(*modal).name())
                           .remove(QRegularExpression(QStringLiteral("^[0-9]+"))));
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            texts.append(box->text());
        else
            texts.append(modal->windowTitle());
        if (m_answer) {
            m_answer(modal);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        m_last = nullptr;
    }

    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
    QWidget* m_last = nullptr;
};
