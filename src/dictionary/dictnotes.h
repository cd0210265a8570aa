#pragma once

#include "filesaver.h"

#include <QString>

class CFieldLanguage;
class CStorageIo;

// The notes file beside a dictionary: 8-bit text in the code page of the
// translation's language, lines ended by LF.
class CDictNotes {
public:
    // The notes as the edit box shows them: every line followed by CR LF. Lines
    // longer than 999 bytes arrive as several lines. A missing file gives an
    // empty text.
    static QString Read(const QString& path, const CFieldLanguage& language);

    // Writes every line of text (lines split at LF, a CR before it dropped) that
    // is not empty, and every empty line but the last, each followed by LF. The
    // file is replaced in one step; false (with error filled in) when it cannot be
    // written, and the old file is then kept.
    static bool Write(const QString& path, const QString& text, const CFieldLanguage& language,
                      QString* error = nullptr);
    // The same, giving the typed outcome; io: the system calls (null: the system's own).
    static CFileSaver::Outcome Save(const QString& path, const QString& text,
                                    const CFieldLanguage& language, CStorageIo* io = nullptr);

    // The characters of text that the language's code page cannot hold (each
    // once, in the order they first appear); Write would store them as spaces.
    static QString Unkept(const QString& text, const CFieldLanguage& language);

    // The notes file of a dictionary.
    static QString PathFor(const QString& dictionaryPath);

    static constexpr int kLineBuffer = 1000;
};
