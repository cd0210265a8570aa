#pragma once

#include "displaystyles.h"
#include "studyprefs.h"

#include <QString>
#include <array>
#include <cstdint>

class CPrompter;
class CRegistry;
class CStringTable;
class CWriteFailures;

// The learner's preferences, kept as values of the registry key
// HKEY_LOCAL_MACHINE\Software\Zorvik. The document reads and changes the
// members directly; Load() fills them once at start, Write() stores them all.
//
// The set is tagged with a version string ("ver"). A stored set without it or
// from another version is ignored, except the paths of the last and the
// private dictionary, and written anew with the defaults.
class CSettings {
public:
    static const QString kKey;
    // String id of the version marker; "3.0" when the string table has none.
    static constexpr int kVersionStringId = 65087;
    static const QString kDefaultVersion;
    // Shown when the key cannot be written, twice over.
    static const QString kCannotCreateMessage;
    // The same with the registry's file and the reason (%s, %s).
    static constexpr int kCannotCreateMessageId = 66203;

    // Language name string ids.
    static constexpr uint32_t kEnglish = 3001;
    static constexpr uint32_t kRussian = 3002;
    static constexpr uint32_t kPhoneticSymbols = 3003;

    // Defaults. The version marker comes from strings (the table in effect);
    // the Mosaic divider default depends on the screen's horizontal density.
    explicit CSettings(const CStringTable& strings, int horizontalDpi = 96);

    QString lastDictionaryPath;    // "nameDB": the dictionary open when last written
    QString privateDictionaryPath; // "privateDB"
    CStudyPrefs prefs;             // "pref"
    CDisplayStyles styles;         // "fonts" and the face names "font0", "font1", ...
    // "PredLS": the language (name string id) last chosen for word, phonetics
    // and translation, offered when a dictionary names none ...
    std::array<uint32_t, 3> languageDefaults{kEnglish, kPhoneticSymbols, kRussian};
    // ... then the interface language: the one in effect is written, the one
    // read is the requested interface language (0, none, until read).
    uint32_t interfaceLanguage = kEnglish;
    uint32_t requestedInterfaceLanguage = 0;
    uint8_t useRepeat = 1;          // "UseRepeat": repetition of learned words
    uint8_t remindOfRepeats = 0;    // "RepAlarm": remind of due repetitions
    uint32_t reminderInterval = 10; // "RRepTime": minutes between reminders
    uint8_t linkSoundPack = 1;      // "LnkSnd": link to a sound pack when repeating
    // Pictures of the picture pack beside the exercise ("ShowPic"), stretched
    // into their part of the screen rather than drawn at their own size
    // ("FitPic"); both 1 byte, on by default.
    uint8_t showPictures = 1;
    uint8_t fitPictures = 1;
    QString alarmFile = QStringLiteral("Infbeg.wav"); // "AlarmFile": reminder sound
    // Automoving of words; stored as REG_SZ values that hold raw bytes.
    uint8_t cycleMode = 2;       // "CycleOpt"
    uint8_t cycleDelay = 2;      // "CycleDelay", seconds
    uint8_t cycleNotStudied = 1; // "CycleNotStudy"
    uint8_t cycleRandom = 0;     // "CycleRnd"
    uint8_t cycleCategory = 0;   // "CycleCat", 0 = the range
    uint32_t cycleFrom = 0;      // "CycleFrom", first record of the range
    uint32_t cycleTo = 0;        // "CycleTo", last record of the range

    // The version marker written to and expected in "ver".
    QString Version() const;

    // Reads the stored set into the members. Returns false when the set is out
    // of date: the key cannot be opened, or "ver" is missing or from another
    // version (then only the two dictionary paths are taken). A value that is
    // missing, or whose size does not match its layout, keeps its default.
    bool Read(CRegistry& registry);
    // Reads the set, and writes it at once when it is out of date (first start,
    // another version), keeping the dictionary paths just read.
    void Load(CRegistry& registry, CPrompter& prompter, CWriteFailures* failures = nullptr);
    // Writes every value, with openDictionaryPath (empty when none) as
    // "nameDB", and saves the registry. When the key cannot be created or the
    // registry cannot be saved, tries once more, then shows
    // kCannotCreateMessageId with the file and the reason and returns false.
    // With failures, the message is shown only for the first failure of a row.
    bool Write(CRegistry& registry, CPrompter& prompter, const QString& openDictionaryPath,
               CWriteFailures* failures = nullptr) const;

private:
    void WriteValues(CRegistry& registry, const QString& openDictionaryPath) const;

    const CStringTable& m_strings;
};
