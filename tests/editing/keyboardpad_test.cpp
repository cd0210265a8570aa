#include "fieldlanguage.h"
#include "keyboardpad.h"
#include "virtualkeyboard.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using Key = CVirtualKeyboard::Key;

// Key positions of some letters in the US layout order.
constexpr int kQ = 14;
constexpr int kR = 17;
constexpr int kA = 26;

// A window showing one field's keyboard under an edit box.
class KeyboardTest : public ::testing::Test {
protected:
    // The window is as wide as the handheld's keyboard unless a size is given.
    void Show(int languageId, bool national = false, QSize size = QSize(239, 200)) {
        language.SetLanguage(languageId);
        if (national)
            language.Keyboard().StartNational(language);
        window.resize(size);
        edit = new QLineEdit(&window);
        edit->setGeometry(0, 0, size.width(), 24);
        pad = std::make_unique<CKeyboardPad>(language);
        Render();
    }

    QImage Render() {
        QImage image(window.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        pad->Draw(painter, &window, kTop, QFont());
        return image;
    }

    // A tap: pen down and up at the middle of the key.
    int Tap(int key) {
        const QPoint at = Keyboard().KeyRect(key).center();
        EXPECT_TRUE(pad->PenDown(&window, at)) << "key " << key;
        return pad->PenUp(&window, edit, at);
    }
    void TapAll(std::initializer_list<int> keys) {
        for (int key : keys)
            Tap(key);
    }

    // Whether the key is drawn pressed: its inside near the frame is black.
    bool DrawnPressed(const QImage& image, int key) {
        const QRect r = Keyboard().KeyRect(key);
        return image.pixelColor(r.left() + 2, r.top() + 2) == QColor(Qt::black);
    }

    CVirtualKeyboard& Keyboard() { return language.Keyboard(); }

    static constexpr int kTop = 30;
    CFieldLanguage language;
    QWidget window;
    QLineEdit* edit = nullptr;
    std::unique_ptr<CKeyboardPad> pad;
};

TEST_F(KeyboardTest, KeysAreLaidOutInFiveRowsScaledByTheScreen) {
    Show(CFieldLanguage::German);
    const CVirtualKeyboard& k = Keyboard();
    // At 96 dots per inch keys are 18 pixels apart and share their frames.
    EXPECT_EQ(k.Area(), QRect(2, kTop, 235, 91));
    EXPECT_EQ(k.KeyRect(0), QRect(2, kTop, 19, 19));
    EXPECT_EQ(k.KeyRect(Key::Backspace), QRect(2 + 12 * 18, kTop, 19, 19));
    EXPECT_EQ(k.KeyRect(kQ), QRect(2 + 18, kTop + 18, 19, 19));
    EXPECT_TRUE(k.KeyRect(13).isEmpty());
    EXPECT_TRUE(k.KeyRect(48).isEmpty());
    EXPECT_EQ(k.KeyRect(Key::Cap), QRect(2, kTop + 36, 26, 19));
    EXPECT_EQ(k.KeyRect(26).left(), 2 + 25);
    EXPECT_EQ(k.KeyRect(Key::Enter2).right(), 236) << "Enter reaches the right edge";
    EXPECT_EQ(k.KeyRect(Key::Shift).width(), 31);
    EXPECT_EQ(k.KeyRect(Key::Right).right(), 236);
    // Row 5 of a language with both pages: Ctl, the language key, the
    // accent key as wide as it, then the space bar up to the arrows.
    EXPECT_EQ(k.KeyRect(Key::Ctl), QRect(2, kTop + 72, 24, 19));
    EXPECT_EQ(k.KeyRect(Key::Language), QRect(25, kTop + 72, 28, 19));
    EXPECT_EQ(k.KeyRect(Key::Accents), QRect(52, kTop + 72, 28, 19));
    EXPECT_EQ(k.KeyRect(Key::Space).left(), 79);
    EXPECT_EQ(k.KeyRect(Key::Space).right(), k.KeyRect(Key::Down).left());
    EXPECT_EQ(k.KeyAt(k.KeyRect(Key::Enter2).center()), int(Key::Enter));

    const CVirtualKeyboard::Metrics large = CVirtualKeyboard::MetricsFor(192, 192);
    EXPECT_EQ(large.keyWidth, 36);
    EXPECT_EQ(large.width, 470);
    EXPECT_EQ(large.height, 182);
    EXPECT_EQ(CVirtualKeyboard::MetricsFor(120, 120).keyWidth, 23) << "(18 * 120 + 48) / 96";
}

TEST_F(KeyboardTest, TheKeyboardGrowsWithTheWindowAndShrinksToFitItsRoom) {
    // Wide: the keys take the width; a button under the keyboard limits its height.
    Show(CFieldLanguage::German, false, QSize(602, 600));
    auto* button = new QPushButton(QStringLiteral("Compare"), &window);
    button->setGeometry(10, 400, 80, 24);
    Render();
    EXPECT_EQ(Keyboard().KeyMetrics().keyWidth, 18 * 600 / 235);
    EXPECT_EQ(Keyboard().Area().width(), 13 * (18 * 600 / 235) + 1);
    EXPECT_LE(Keyboard().Area().bottom(), 400);
    // Labels grow with their keys and stay inside them: the "q" key holds ink
    // well away from its frame.
    QImage image = Render();
    const QRect q = Keyboard().KeyRect(kQ).adjusted(3, 3, -3, -3);
    int ink = 0;
    for (int y = q.top(); y <= q.bottom(); ++y)
        for (int x = q.left(); x <= q.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(ink, q.width() * q.height() / 40);
    // A tap on the grown keyboard types.
    Tap(kQ);
    EXPECT_EQ(edit->text(), QStringLiteral("q"));

    // Narrow and low: the whole keyboard stays inside the window.
    button->move(10, 120);
    window.resize(160, 200);
    Render();
    EXPECT_TRUE(QRect(0, 0, 160, 120).contains(Keyboard().Area())) << Keyboard().Area().width();
}

TEST_F(KeyboardTest, RussianOpensOnTheNationalLayoutWithShiftForOneLetterAndCapToggled) {
    Show(CFieldLanguage::Russian, true);
    QImage image = Render();
    EXPECT_EQ(pad->Label(kQ) + pad->Label(kQ + 1) + pad->Label(kQ + 2) + pad->Label(kQ + 3) +
                  pad->Label(kQ + 4) + pad->Label(kQ + 5),
              QStringLiteral("йцукен"));
    EXPECT_EQ(pad->Label(Key::Language), "RU");
    EXPECT_TRUE(DrawnPressed(image, Key::Language));
    EXPECT_FALSE(DrawnPressed(image, Key::Shift));
    EXPECT_TRUE(Keyboard().KeyRect(Key::Accents).isEmpty()) << "Russian has no accent page";

    Tap(Key::Shift);
    image = Render();
    EXPECT_TRUE(DrawnPressed(image, Key::Shift));
    EXPECT_EQ(pad->Label(kQ), QStringLiteral("Й"));
    TapAll({kQ, kQ + 1});
    EXPECT_EQ(edit->text(), QStringLiteral("Йц")) << "Shift gives one capital";
    EXPECT_FALSE(DrawnPressed(Render(), Key::Shift));

    Tap(Key::Cap);
    TapAll({kQ + 2, kQ + 3});
    EXPECT_TRUE(DrawnPressed(Render(), Key::Cap));
    Tap(Key::Cap);
    Tap(kQ + 4);
    EXPECT_EQ(edit->text(), QStringLiteral("ЙцУКе"));

    // The language key goes back to the US layout and is drawn released.
    Tap(Key::Language);
    image = Render();
    EXPECT_FALSE(DrawnPressed(image, Key::Language));
    Tap(kQ);
    EXPECT_EQ(edit->text(), QStringLiteral("ЙцУКеq"));
}

TEST_F(KeyboardTest, SlidingOffAKeyTypesNothing) {
    Show(CFieldLanguage::English);
    const QRect key = Keyboard().KeyRect(kA);
    ASSERT_TRUE(pad->PenDown(&window, key.center()));
    EXPECT_TRUE(DrawnPressed(Render(), kA));
    pad->PenMove(&window, key.center() + QPoint(0, 3 * key.height()));
    EXPECT_FALSE(DrawnPressed(Render(), kA)) << "released while the pen is off it";
    EXPECT_EQ(pad->PenUp(&window, edit, key.center() + QPoint(0, 3 * key.height())), -1);
    EXPECT_TRUE(edit->text().isEmpty());

    // Coming back onto the key before lifting types it.
    ASSERT_TRUE(pad->PenDown(&window, key.center()));
    pad->PenMove(&window, QPoint(0, 0));
    pad->PenMove(&window, key.center());
    EXPECT_EQ(pad->PenUp(&window, edit, key.center()), kA);
    EXPECT_EQ(edit->text(), "a");
    // A press outside the keyboard is not the keyboard's.
    EXPECT_FALSE(pad->PenDown(&window, QPoint(250, 10)));
}

TEST_F(KeyboardTest, BackspaceDeletesTheSelectionOnlyOrTheCharacterBeforeTheCaret) {
    Show(CFieldLanguage::English);
    edit->setText("abcdef");
    edit->setSelection(1, 2);
    EXPECT_EQ(Tap(Key::Backspace), int(Key::Backspace));
    EXPECT_EQ(edit->text(), "adef");
    edit->setCursorPosition(2);
    Tap(Key::Backspace);
    EXPECT_EQ(edit->text(), "aef");
    edit->setCursorPosition(0);
    Tap(Key::Backspace);
    EXPECT_EQ(edit->text(), "aef");
    // A character replaces the selection, undoably.
    edit->setSelection(0, 3);
    Tap(kQ);
    EXPECT_EQ(edit->text(), "q");
    edit->undo();
    EXPECT_EQ(edit->text(), "aef");
    // The arrows move the caret; Enter types nothing and answers 52.
    edit->setCursorPosition(3);
    Tap(Key::Left);
    EXPECT_EQ(edit->cursorPosition(), 2);
    Tap(Key::Right);
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_EQ(Tap(Key::Enter), int(Key::Enter));
    EXPECT_EQ(Tap(Key::Enter2), int(Key::Enter));
    EXPECT_EQ(edit->text(), "aef");
}

TEST_F(KeyboardTest, PhoneticKeysTypeTheirSecondCharacters) {
    Show(CFieldLanguage::Phonetic);
    EXPECT_TRUE(Keyboard().KeyRect(Key::Language).isEmpty());
    EXPECT_TRUE(Keyboard().KeyRect(Key::Accents).isEmpty());
    EXPECT_EQ(Keyboard().KeyRect(Key::Space).left(), 2 + 23) << "the space bar follows Ctl";
    Tap(kR);
    Tap(Key::Shift);
    Tap(kR);
    Tap(kR);
    EXPECT_EQ(edit->text(), QStringLiteral("r\u0251:r"));
}

TEST_F(KeyboardTest, EnglishAccentPageWithItsShiftedPage) {
    Show(CFieldLanguage::English);
    EXPECT_TRUE(Keyboard().KeyRect(Key::Language).isEmpty());
    EXPECT_EQ(Keyboard().KeyRect(Key::Accents).left(), Keyboard().KeyRect(Key::Ctl).right());
    EXPECT_EQ(pad->Label(Key::Accents), QStringLiteral("áü"));
    Tap(Key::Accents);
    QString page;
    for (int k = 0; k < 47; ++k)
        page += pad->Label(k);
    for (const QString& c : {QStringLiteral("ø"), QStringLiteral("¿"), QStringLiteral("¡"),
                             QStringLiteral("œ"), QStringLiteral("€")})
        EXPECT_TRUE(page.contains(c)) << c.toStdString() << " on " << page.toStdString();
    EXPECT_TRUE(DrawnPressed(Render(), Key::Accents));
    Tap(Key::Shift);
    QString shifted;
    for (int k = 0; k < 47; ++k)
        shifted += pad->Label(k);
    EXPECT_TRUE(shifted.contains(QStringLiteral("Ø"))) << shifted.toStdString();
    EXPECT_TRUE(shifted.contains(QStringLiteral("Œ"))) << shifted.toStdString();
    // Ctl has no layout: it only turns Shift off.
    Tap(Key::Ctl);
    EXPECT_FALSE(Keyboard().ctl);
    EXPECT_FALSE(Keyboard().shift);
    Tap(Key::Accents);
    EXPECT_EQ(Keyboard().slot, 0);
    EXPECT_EQ(pad->Label(kQ), "q");
}

TEST_F(KeyboardTest, HebrewAndArabicSecondCharacters) {
    Show(CFieldLanguage::Hebrew, true);
    for (int k = 0; k < 12; ++k) {
        const QString label = pad->Label(k);
        EXPECT_FALSE(label.contains(u' ')) << "key " << k << " carries a space that is not typed";
    }
    Show(CFieldLanguage::Arabic, true);
    Tap(41);
    EXPECT_EQ(edit->text(), QStringLiteral("\uFEFB")) << "lam and alef, shaped";
    edit->clear();
    for (int key : {18, 30, 41}) {
        Tap(Key::Shift);
        Tap(key);
    }
    // Lam with alef with hamza below, with hamza above, with madda.
    EXPECT_EQ(edit->text(), QStringLiteral("\uFEF9\uFEF7\uFEF5"));
    // The US page of Arabic gives no second characters.
    Tap(Key::Language);
    Tap(kA);
    EXPECT_EQ(edit->text().right(1), "a");
}

TEST_F(KeyboardTest, ResetClearsModifiersButKeepsTheSlot) {
    Show(CFieldLanguage::German, true);
    Tap(Key::Shift);
    EXPECT_EQ(Keyboard().slot, 3);
    pad->Reset(&window, true);
    EXPECT_FALSE(Keyboard().shift);
    EXPECT_FALSE(Keyboard().national);
    EXPECT_FALSE(Keyboard().drawn);
    EXPECT_EQ(Keyboard().slot, 3);
    EXPECT_FALSE(pad->PenDown(&window, Keyboard().KeyRect(kA).center()))
        << "a keyboard not on screen takes no taps";
    // A language that loads fewer layouts takes the US layout.
    language.SetLanguage(CFieldLanguage::Phonetic);
    EXPECT_EQ(Keyboard().slot, 0);
}

} // namespace
