/*
 * Checks the prompter that shows messages and yes/no questions in modal message boxes. Such a call
 * returns only after its box is closed, so each test first starts a driver whose timer keeps
 * firing in the box's event loop. The driver notes what the box shows and closes it with a given
 * answer; the test then checks the notes and the returned value. The driver must therefore be made
 * before the prompter is called and stay alive until the call returns.
 */
#include "messageboxprompter.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Values copied while the box is open, since the box itself may be gone once the prompter returns.
// shown stays false if no box was found.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    QWidget* parent = nullptr;
};

// Waits for the prompter's box to come up, notes what it shows and lets
// `answer` close it. A box that never comes up fails the test instead of
// blocking it.
class CBoxDriver {
public:
    explicit CBoxDriver(std::function<void(QMessageBox*)> answer) : m_answer(std::move(answer)) {
        m_poll.setInterval(10);
        // The callback uses this, which is sound because the timer is a member and stops with the
        // driver.
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start();
    }

    const SeenBox& Seen() const { return m_seen; }

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            // At 10 ms a poll, 500 misses make about five seconds.
            if (++m_polls > 500) {
                // Not found: close whatever box is up so that the test fails
                // on Seen().shown rather than blocking.
                m_poll.stop();
                // The box was not found as the active modal widget, so all top-level windows are
                // searched for it.
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* open = qobject_cast<QMessageBox*>(widget); open && open->isVisible())
                        open->done(QMessageBox::NoButton);
            }
            return;
        }
        // Stopped before the answer runs, so that events handled while the box closes cannot start
        // a second round on it.
        m_poll.stop();
        m_seen.shown = true;
        m_seen.title = box->windowTitle();
        m_seen.text = box->text();
        m_seen.textFormat = box->textFormat();
        m_seen.icon = box->icon();
        m_seen.buttons = box->standardButtons();
        // Turns the button pointer into its enum value, which is NoButton if no standard button is
        // set.
        m_seen.defaultButton = box->standardButton(box->defaultButton());
        m_seen.escapeButton = box->standardButton(box->escapeButton());
        m_seen.parent = box->parentWidget();
        // Comes last, because the answer closes the box and its properties must be noted by then.
        m_answer(box);
    }

    std::function<void(QMessageBox*)> m_answer;
    QTimer m_poll;
    int m_polls = 0;
    SeenBox m_seen;
};

TEST(MessageBoxPrompter, MessageShowsTheTextWithOk) {
    QMainWindow window;
    window.show();
    CMessageBoxPrompter prompter(&window);
    CBoxDriver driver([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    // Texts carry file names and words, which are never taken for markup.
    prompter.Message("Could not create the sound pack <b>x</b> & y");

    const SeenBox& seen = driver.Seen();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Zorvik");
    EXPECT_EQ(seen.text, "Could not create the sound pack <b>x</b> & y");
    // With Qt::AutoText the tags would make Qt take the text for rich text and show x in bold.
    EXPECT_EQ(seen.textFormat, Qt::PlainText);
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    EXPECT_EQ(seen.parent, &window);
}

TEST(MessageBoxPrompter, AskIsTrueOnlyForYes) {
    // Enter has to act as the default button, Yes, while Escape and closing the window count as
    // No.
    const struct {
        const char* name;
        std::function<void(QMessageBox*)> answer;
        bool expected;
    } cases[] = {
        {"Yes clicked", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
        {"No clicked", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, true},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"closed", [](QMessageBox* box) { box->close(); }, false},
    };
    for (const auto& c : cases) {
        CMessageBoxPrompter prompter;
        // A driver stops polling after its first box, so each case needs a new one.
        CBoxDriver driver(c.answer);
        EXPECT_EQ(prompter.Ask("Delete the word?"), c.expected) << c.name;

        const SeenBox& seen = driver.Seen();
        ASSERT_TRUE(seen.shown) << c.name;
        EXPECT_EQ(seen.title, "Zorvik");
        EXPECT_EQ(seen.text, "Delete the word?");
        EXPECT_EQ(seen.textFormat, Qt::PlainText);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
        // Qt takes the escape button as the answer both for Escape and for a closed window, so
        // this is what makes the last two cases false.
        EXPECT_EQ(seen.escapeButton, QMessageBox::No);
    }
}

TEST(MessageBoxPrompter, ForgetsADestroyedParent) {
    CMessageBoxPrompter prompter;
    {
        QWidget window;
        prompter.SetParent(&window);
        EXPECT_EQ(prompter.Parent(), &window);
    }
    // Nobody told the prompter that the window went away. If it kept the old pointer, the next box
    // would be opened on a destroyed parent.
    EXPECT_EQ(prompter.Parent(), nullptr);
    CBoxDriver driver([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(prompter.Ask("Save the changes?"));
    EXPECT_EQ(driver.Seen().parent, nullptr);
}

} // namespace
