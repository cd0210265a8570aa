/*
 * Computes where the keys of an on-screen keyboard lie, follows a pen press over them and turns
 * keys into text or a change of layout. The rectangles must be laid out after a change of size or
 * language, because hit testing reads only those stored. A press is remembered until the pen is
 * lifted, and the key returned then is for the caller to act on. Modifier and page keys change the
 * flags and the current slot, and the slot decides which characters the same keys type next.
 */
#include "virtualkeyboard.h"

#include "dpi.h"
#include "fieldlanguage.h"

#include <algorithm>

CVirtualKeyboard::Metrics CVirtualKeyboard::MetricsFor(int dpiX, int dpiY) {
    // The 96 dpi sizes fit together: 13 keys of 18 pixels and a closing frame pixel make 235, and
    // 5 rows of 18 and one pixel make 91.
    Metrics m;
    m.keyWidth = CDpi::Scale(18, dpiX);
    m.keyHeight = CDpi::Scale(18, dpiY);
    m.width = CDpi::Scale(235, dpiX);
    m.height = CDpi::Scale(91, dpiY);
    return m;
}

void CVirtualKeyboard::Layout(const CFieldLanguage& language, int top) {
    const int kw = m_metrics.keyWidth;
    const int kh = m_metrics.keyHeight;
    const int x0 = 2;
    const int right = m_metrics.width + 2;
    // A key not placed below, such as Language for a language without a national page, keeps an
    // empty rectangle and cannot be hit.
    m_keys.fill(QRect());
    // Neighbouring keys share their one-pixel frame: a key is one pixel wider
    // and taller than its step.
    auto place = [&](int key, int x, int y, int width) {
        m_keys[key] = QRect(x, y, width + 1, kh + 1);
    };

    int y = top;
    for (int k = 0; k < 12; ++k)
        place(k, x0 + k * kw, y, kw);
    place(Backspace, x0 + 12 * kw, y, kw);

    y += kh;
    place(12, x0, y, kw);
    for (int j = 1; j <= 12; ++j)
        place(13 + j, x0 + j * kw, y, kw);

    y += kh;
    const int c = int(1.4 * kw);
    place(Cap, x0, y, c);
    for (int j = 0; j <= 10; ++j)
        place(26 + j, x0 + c + j * kw, y, kw);
    // With 18-pixel keys and width 235, the upper Enter part starts at 2 + 25 + 198 = 225 and the
    // lower one at 212; both end at pixel 236.
    const int enterUpper = x0 + c + 11 * kw;
    place(Enter2, enterUpper, y, right - 1 - enterUpper);

    y += kh;
    const int s = int(1.7 * kw);
    place(Shift, x0, y, s);
    for (int j = 0; j <= 9; ++j)
        place(37 + j, x0 + s + j * kw, y, kw);
    const int enterLower = x0 + s + 10 * kw;
    place(Enter, enterLower, y, right - 1 - enterLower);

    y += kh;
    const int t = int(1.3 * kw);
    place(Ctl, x0, y, t);
    int x = x0 + t;
    int before = t;
    if (language.HasNationalPage()) {
        before = int(1.5 * kw);
        place(Language, x, y, before);
        x += before;
    }
    if (language.AccentPageSlot() != 0) {
        place(Accents, x, y, before);
        x += before;
    }
    // The four arrows end at the right edge; the space bar fills the row up
    // to them.
    const int arrows = right - 1 - 4 * kw;
    // With both page keys and 18-pixel keys, x is 79 and arrows is 164, which leaves 85 for the
    // space bar.
    place(Space, x, y, std::max(0, arrows - x));
    for (int j = 0; j < 4; ++j)
        place(Down + j, arrows + j * kw, y, kw);

    m_area = QRect(QPoint(x0, top), QPoint(right - 1, top + m_metrics.height - 1));
}

QRect CVirtualKeyboard::KeyRect(int key) const {
    return key >= 0 && key < kKeyCount ? m_keys[key] : QRect();
}

int CVirtualKeyboard::KeyAt(const QPoint& point) const {
    // On a frame pixel shared by two keys the lower number wins: with 18-pixel keys, x = 20 in the
    // top row belongs to keys 0 and 1 and gives 0.
    for (int k = 0; k < kKeyCount; ++k) {
        if (m_keys[k].contains(point))
            return k == Enter2 ? int(Enter) : k;
    }
    return -1;
}

bool CVirtualKeyboard::PenDown(const QPoint& point) {
    if (!m_area.contains(point))
        return false;
    // Between keys this is -1, yet the press counts as handled, and PenUp then returns whatever
    // key the pen is lifted on.
    m_pressedKey = KeyAt(point);
    m_pressedShown = m_pressedKey >= 0;
    return true;
}

bool CVirtualKeyboard::PenMove(const QPoint& point) {
    if (m_pressedKey < 0)
        return false;
    // Sliding off does not forget the pressed key, so sliding back shows it pressed again.
    const bool on = KeyAt(point) == m_pressedKey;
    if (on == m_pressedShown)
        return false;
    m_pressedShown = on;
    return true;
}

int CVirtualKeyboard::PenUp(const QPoint& point) {
    const int under = KeyAt(point);
    const int pressed = m_pressedKey;
    m_pressedKey = -1;
    m_pressedShown = false;
    if (pressed < 0)
        return under;
    return under == pressed ? pressed : -1;
}

QString CVirtualKeyboard::KeyText(const CFieldLanguage& language, int key) const {
    if (key < 0 || key >= CFieldLanguage::kKeys || slot < 0 || slot >= CFieldLanguage::kSlots)
        return QString();
    const uint8_t code = language.Layout(slot)[key];
    const char16_t first = language.Plane1(code);
    // A position without a code types nothing (the byte 0 has no character).
    if (code == 0 || first == 0)
        return QString();
    char16_t second = 0;
    switch (language.SecondCharMode()) {
    case 1:
        second = language.Plane2(code);
        break;
    case 2:
        // The second-character layouts (slots 6 and 7) belong to the national
        // page (slots 2 and 3) only.
        if (slot == 2 || slot == 3) {
            const uint8_t other = language.Layout(slot + 4)[key];
            second = other != 0 ? language.Plane1(other) : 0;
        }
        break;
    default:
        break;
    }
    QString text{QChar(first)};
    if (second != 0 && second != u' ')
        text += QChar(second);
    return text;
}

// Slots 0 and 1 are searched on their own; from slots 2 and 3 the search starts at 2 and runs on
// through the later slots, and from slot 4 up it starts at 4. Flags of 0 need a layout without
// flags, while other flags need only be contained: a layout with 0x03 serves a request for 0x01.
int CVirtualKeyboard::FindLayout(const CFieldLanguage& language, int flags) const {
    int from = 4;
    int to = language.LayoutCount() - 1;
    if (slot < 2) {
        from = 0;
        to = 1;
    } else if (slot < 4) {
        from = 2;
    }
    to = std::min(to, CFieldLanguage::kSlots - 1);
    int found = -1;
    for (int s = from; s <= to; ++s) {
        const int f = language.LayoutFlags(s);
        const bool match = flags == 0 ? f == 0 : (f & flags) == flags;
        if (!match)
            continue;
        // A match in slot 0 gives way to a later one.
        if (found < 0 || found == 0)
            found = s;
        if (s != 0)
            break;
    }
    return found;
}

bool CVirtualKeyboard::PressModifier(const CFieldLanguage& language, int key) {
    switch (key) {
    case Cap:
    case Shift: {
        // Cap and Shift exclude each other, and a second press switches the key off by searching
        // for the layout without its flag. With accents on, Shift asks for 0x02 | 0x04 = 0x06.
        // When no layout fits, the key's own flag flips back and the slot stays.
        bool& own = key == Cap ? cap : shift;
        (key == Cap ? shift : cap) = false;
        ctl = false;
        own = !own;
        const int wanted =
            (own ? (key == Cap ? kFlagCap : kFlagShift) : 0) | (accents ? kFlagAccents : 0);
        const int found = FindLayout(language, wanted);
        if (found < 0) {
            own = !own;
            return false;
        }
        slot = found;
        return true;
    }
    case Ctl:
        cap = false;
        shift = false;
        ctl = !ctl;
        // The search only answers whether a layout exists; the slot is not changed.
        if (FindLayout(language, ctl ? kFlagCtl : 0) < 0 || !ctl) {
            // No layout serves Ctl: it only turned Cap and Shift off.
            ctl = false;
            return false;
        }
        return true;
    case Language:
        cap = shift = ctl = accents = false;
        national = !national;
        slot = national ? 2 : 0;
        return true;
    case Accents: {
        cap = shift = ctl = national = false;
        accents = !accents;
        // Switching on takes the first slot from 2 up with the accent bit. Switching off, or
        // finding none, returns to slot 0, even from a national layout.
        int found = -1;
        for (int s = 2;
             accents && s < std::min(int(language.LayoutCount()), CFieldLanguage::kSlots); ++s) {
            if (language.LayoutFlags(s) & kFlagAccents) {
                found = s;
                break;
            }
        }
        if (!accents || found < 0) {
            accents = false;
            slot = 0;
        } else {
            slot = found;
        }
        return true;
    }
    default:
        return false;
    }
}

// Pressing Shift a second time is what releases it, so the slot is searched again too. Cap is left
// on.
bool CVirtualKeyboard::AfterCharacter(const CFieldLanguage& language) {
    return shift && PressModifier(language, Shift);
}

// The pressed key is never Enter2, because KeyAt reports Enter for both parts; ask with Enter when
// drawing either one.
bool CVirtualKeyboard::ShownPressed(int key) const {
    if (key == m_pressedKey && m_pressedShown)
        return true;
    switch (key) {
    case Cap:
        return cap;
    case Shift:
        return shift;
    case Ctl:
        return ctl;
    case Language:
        return national;
    case Accents:
        return accents;
    default:
        return false;
    }
}

void CVirtualKeyboard::Reset() {
    drawn = false;
    cap = national = shift = ctl = accents = false;
    m_pressedKey = -1;
    m_pressedShown = false;
}

void CVirtualKeyboard::StartNational(const CFieldLanguage& language) {
    // Slot 2 exists only when more than two layouts are loaded; otherwise the state stays as it
    // is.
    if (!language.HasNationalPage() || language.LayoutCount() <= 2)
        return;
    cap = shift = ctl = accents = false;
    national = true;
    slot = 2;
}

// Slot 5 with 4 layouts falls back to 0 and clears the flags, while slot 1 keeps both. The key
// rectangles are untouched, so Layout must run again to place or drop the page keys.
void CVirtualKeyboard::LanguageChanged(const CFieldLanguage& language) {
    opened = false;
    if (slot < language.LayoutCount())
        return;
    slot = 0;
    cap = shift = ctl = national = accents = false;
}
