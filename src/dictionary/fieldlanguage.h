#pragma once

#include "virtualkeyboard.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class CPrompter;

// The language of one record field: the table that maps the 256 byte values of
// 8-bit dictionary text to UTF-16 and back, and the keyboard layouts, font
// character set and short code that go with the language.
class CFieldLanguage {
public:
    static constexpr int kLanguageCount = 28;
    static constexpr int kSlots = 8;
    static constexpr int kKeys = 48;

    enum LanguageId : int {
        English = 0,
        Russian = 2,
        Phonetic = 3,
        German = 4,
        Hebrew = 16,
        Arabic = 22,
        Turkish = 24,
        Kazakh = 25,
    };

    CFieldLanguage();

    // Loads the tables and layouts of language id; unknown ids (1 included) are
    // English. A missing or unloadable resource is reported through the prompter
    // (when one is given) and the rest of the setting proceeds.
    void SetLanguage(int id, CPrompter* prompter = nullptr);

    // The id as stored: 0..27, with every unknown id mapped to 0.
    static int NormalizeId(int id);
    // String id of a language's name: 3000 + id, 3001 for English.
    static int NameIdOf(int id);

    int LanguageId() const { return m_languageId; }
    int NameId() const { return m_nameId; }
    const QString& Code() const { return m_code; }
    int FontCharSet() const { return m_fontCharSet; }
    bool HasNationalPage() const { return m_national != 0; }
    int AccentPageSlot() const { return m_accentSlot; }
    int SecondCharMode() const { return m_secondCharMode; }

    int LayoutCount() const { return m_layoutCount; }
    const std::array<uint8_t, kKeys>& Layout(int slot) const { return m_layouts[slot]; }
    uint8_t LayoutFlags(int slot) const { return m_layoutFlags[slot]; }

    // The field's on-screen keyboard: its modifier state, slot and keys.
    CVirtualKeyboard& Keyboard() { return m_keyboard; }
    const CVirtualKeyboard& Keyboard() const { return m_keyboard; }

    char16_t Plane1(uint8_t b) const { return m_plane1[b]; }
    char16_t Plane2(uint8_t b) const { return m_plane2[b]; }

    // 8-bit text to UTF-16: each byte gives its plane-1 unit, then its plane-2
    // unit when it has one. Undefined bytes give U+0000.
    QString ToUnicode(const char* bytes, qsizetype length) const;
    QString ToUnicode(const QByteArray& bytes) const {
        return ToUnicode(bytes.constData(), bytes.size());
    }

    // UTF-16 to 8-bit text of at most capacity bytes (no terminator included).
    // Characters without a byte become spaces; two units that match a byte's two
    // planes become that byte.
    QByteArray FromUnicode(const QString& text, qsizetype capacity) const;
    QByteArray FromUnicode(const QString& text) const { return FromUnicode(text, text.size()); }

    static const char* kMessageNotFound;  // "Could not locate character table."
    static const char* kMessageNotLoaded; // "Could not load character table."

private:
    void LoadBaseTable();
    bool LoadOverlay(int resource, bool plane2, CPrompter* prompter);
    bool LoadLayout(int resource, int slot, CPrompter* prompter);

    uint8_t m_layoutCount = 2;
    std::array<std::array<uint8_t, kKeys>, kSlots> m_layouts{};
    std::array<uint8_t, kSlots> m_layoutFlags{};
    std::array<char16_t, 256> m_plane1{};
    std::array<char16_t, 256> m_plane2{};
    int m_nameId = 3001;
    QString m_code;
    int m_languageId = 0;
    int m_fontCharSet = 1;
    int m_national = 0;
    int m_accentSlot = 0;
    int m_secondCharMode = 0;
    CVirtualKeyboard m_keyboard;
};
