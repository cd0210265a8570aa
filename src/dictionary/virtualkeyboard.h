#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

class CFieldLanguage;

// The state of one field's on-screen keyboard and the rules it follows: where
// its 61 keys lie, which layout slot is in use, the modifier keys, the key
// under the pen and what a character key types. Drawing and acting on an edit
// box are left to the window that shows it; this part needs no GUI.
//
// Keys 0..47 are character keys taking their code from the current slot, key
// 13 and key 48 are never placed; the function keys follow.
class CVirtualKeyboard {
public:
    static constexpr int kKeyCount = 61;
    enum Key {
        Space = 47,
        Backspace = 49,
        Cap = 50,
        Shift = 51,
        Enter = 52,
        Ctl = 53,
        Language = 54,
        Down = 55,
        Up = 56,
        Left = 57,
        Right = 58,
        Enter2 = 59,
        Accents = 60,
    };
    // Layout flags bits a layout serves.
    static constexpr int kFlagCap = 0x01;
    static constexpr int kFlagShift = 0x02;
    static constexpr int kFlagAccents = 0x04;
    static constexpr int kFlagCtl = 0x08;

    // Sizes in pixels, given at 96 dots per inch: key width and height,
    // keyboard width and height.
    struct Metrics {
        int keyWidth = 18;
        int keyHeight = 18;
        int width = 235;
        int height = 91;
    };
    static Metrics MetricsFor(int dpiX, int dpiY);

    // Sizes for the screen; the key rectangles are laid out again on the
    // next Layout().
    void SetDpi(int dpiX, int dpiY) { m_metrics = MetricsFor(dpiX, dpiY); }
    const Metrics& KeyMetrics() const { return m_metrics; }
    // Keys of another size (a keyboard that grows or shrinks with its
    // window): the keyboard is 13 keys wide and 5 high.
    void SetKeySize(int keyWidth, int keyHeight) {
        m_metrics = Metrics{keyWidth, keyHeight, 13 * keyWidth + 1, 5 * keyHeight + 1};
    }

    // Places the keys with the keyboard's top-left corner at (2, top); keys
    // 54 and 60 only when the language has a national page and an accent page.
    void Layout(const CFieldLanguage& language, int top);
    QRect KeyRect(int key) const;
    // The key under point, -1 for none. The Enter key answers for both of its
    // rectangles as 52.
    int KeyAt(const QPoint& point) const;
    // The keyboard's area: (2, top) to (W + 2, top + H).
    QRect Area() const { return m_area; }

    // ---- Pen -------------------------------------------------------------

    // A press inside the area makes the key under it the pressed key; false
    // when the point is outside the area.
    bool PenDown(const QPoint& point);
    // The pressed key is shown pressed while the point is on it; true when
    // that changed.
    bool PenMove(const QPoint& point);
    // Releases the pressed key and returns the key to act on: the pressed key
    // when the pen is lifted on it (any key when none was pressed), else -1.
    int PenUp(const QPoint& point);
    int PressedKey() const { return m_pressedKey; }
    bool PressedShown() const { return m_pressedShown; }

    // ---- Keys ------------------------------------------------------------

    // What character key k (0..47) types in the current slot: its character
    // and, when the language gives keys one, its second character. Empty for
    // a key without a character.
    QString KeyText(const CFieldLanguage& language, int key) const;
    // Acts on a modifier or page key (Cap, Shift, Ctl, Language, Accents);
    // true when the keyboard must be drawn again.
    bool PressModifier(const CFieldLanguage& language, int key);
    // After a character was typed: a Shift that was on goes off again.
    bool AfterCharacter(const CFieldLanguage& language);
    // The first slot for flags, searched from the current slot's group of
    // slots; -1 for none.
    int FindLayout(const CFieldLanguage& language, int flags) const;
    // Whether key is drawn pressed now (a pressed key, or a modifier or page
    // key whose state is on).
    bool ShownPressed(int key) const;

    // Clears drawn and every modifier and page state; the slot stays.
    void Reset();
    // Opens on the national layout (a language with a national page).
    void StartNational(const CFieldLanguage& language);
    // After the language changed: a slot the new language does not load falls
    // back to the US layout; the keyboard counts as not yet opened.
    void LanguageChanged(const CFieldLanguage& language);

    bool cap = false;
    bool national = false;
    bool shift = false;
    bool ctl = false;
    bool accents = false;
    int slot = 0;
    bool drawn = false;
    // Shown since its language was set (a window opening it the first time
    // may start it on the national page).
    bool opened = false;

private:
    Metrics m_metrics;
    std::array<QRect, kKeyCount> m_keys{};
    QRect m_area;
    int m_pressedKey = -1;
    bool m_pressedShown = false;
};
