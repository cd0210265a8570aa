#pragma once

#include "filefailure.h"
#include "filesaver.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// The registry of the handheld, kept in one file in the text syntax of Windows
// .reg files. Keys form a tree under the usual root keys (HKEY_LOCAL_MACHINE,
// ...) and are named by paths such as "HKEY_LOCAL_MACHINE\Software\Zorvik".
// Every value has a name, a type number and its exact raw bytes; strings are
// stored as the handheld stored them, UTF-16LE with the terminating NUL. Key
// and value names are matched ignoring case and keep the case they were created
// with. Keys and values keep the order in which they were created.
//
// Changes stay in memory until Flush() or Save() writes the whole file
// atomically. Reading is tolerant: lines that cannot be read are skipped, so a
// damaged or hand-edited file gives whatever it still holds and never fails
// the program.
class CRegistry {
public:
    // Value types, numbered as the handheld numbers them.
    static constexpr uint32_t kNone = 0;
    static constexpr uint32_t kSz = 1;
    static constexpr uint32_t kExpandSz = 2;
    static constexpr uint32_t kBinary = 3;
    static constexpr uint32_t kDword = 4;
    static constexpr uint32_t kMultiSz = 7;
    static constexpr uint32_t kQword = 11;

    // Name lengths as the handheld's registry limits them; longer names are refused.
    static constexpr int kMaxKeyNameLength = 255;
    static constexpr int kMaxValueNameLength = 16383;
    // Levels of keys below a root key. The program uses five; the bound keeps
    // the text written for a file no more than this many times its size.
    static constexpr int kMaxKeyDepth = 32;
    // The program's own file is a few kilobytes; a larger one is not read at
    // all (it counts as missing).
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    // The registry kept in the file at filePath; nothing is read until Load().
    explicit CRegistry(const QString& filePath);
    ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    const QString& FilePath() const { return m_filePath; }
    // The program's registry file: registry.reg in $XDG_CONFIG_HOME/zorvik
    // (~/.config/zorvik when the variable is not set).
    static QString DefaultFilePath();

    // Replaces the contents with the file's. A missing file gives an empty
    // registry and true; a file that exists but cannot be read (or is larger
    // than kMaxFileSize, or is no regular file) gives an empty registry and
    // false (LastFailure).
    bool Load();
    // Load for the program's own registry: a file that cannot be read is kept
    // aside as "registry.reg.bad" before the defaults are written in its
    // place; the report says what to tell the learner.
    CLoadReport LoadLearnerFile();
    // Replaces the contents with those of .reg text in UTF-8, UTF-16 (with a
    // byte-order mark) or Latin-1. Unreadable lines are skipped.
    void LoadFromBytes(const QByteArray& bytes);
    // The whole registry as .reg text: UTF-16LE with byte-order mark and CR LF
    // line ends, as the registry editor writes it.
    QByteArray ToBytes() const;
    // Writes the file atomically (temporary file renamed over the old one),
    // creating its folder when needed. False when it cannot be written or the
    // registry is read-only; the contents in memory stay as they are, and so
    // does the old file (LastSave tells why).
    bool Save();
    // How the last Save ended (Ok also when it was refused as read-only).
    const CFileSaver::Outcome& LastSave() const { return m_lastSave; }
    // The system calls saving goes through (null: the system's own).
    void SetStorageIo(CStorageIo* io) { m_io = io; }
    // Saves when anything changed since the last Load() or Save(); true when
    // there is nothing to write.
    bool Flush();
    bool IsChanged() const { return m_changed; }
    // Why the last Load or Save that failed did so.
    const CFileFailure& LastFailure() const { return m_failure; }

    // A read-only registry refuses every change and every save, as a store
    // that cannot be written would.
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsReadOnly() const { return m_readOnly; }

    // Opens or creates a key for writing, with its missing parents. False for a
    // malformed path and when the registry is read-only.
    bool CreateKey(const QString& path);
    // True when the key exists (it can be opened for reading).
    bool KeyExists(const QString& path) const;
    // Deletes a key with all its subkeys and values. Root keys cannot be deleted.
    bool DeleteKey(const QString& path);
    // Names of the direct subkeys, in order.
    QStringList SubKeys(const QString& path) const;

    // Type and raw bytes of a value of an existing key; false when the key or
    // the value does not exist. An empty name is the key's default value.
    bool QueryValue(const QString& key, const QString& name, uint32_t& type,
                    QByteArray& data) const;
    // Creates or replaces a value of an existing key. A replaced value keeps its
    // place and the case of its name. False when the key does not exist, the
    // name is too long or holds a line break, or the registry is read-only.
    bool SetValue(const QString& key, const QString& name, uint32_t type, const QByteArray& data);
    bool DeleteValue(const QString& key, const QString& name);
    // Names of the key's values, in order.
    QStringList ValueNames(const QString& key) const;

    // REG_SZ values: UTF-16LE with the terminating NUL.
    bool SetString(const QString& key, const QString& name, const QString& text);
    // The text up to the first NUL of a value of any type.
    bool QueryString(const QString& key, const QString& name, QString& text) const;
    static QByteArray StringBytes(const QString& text);
    static QString StringFromBytes(const QByteArray& data);

    // Same keys and values, in the same order, with the same names and bytes.
    bool operator==(const CRegistry& other) const;

private:
    struct Key;

    Key* FindKey(const QString& path) const;
    Key* MakeKey(const QStringList& parts);
    static bool SplitPath(const QString& path, QStringList& parts);
    void Clear();
    void ParseText(const QString& text);
    bool SaveFailed(int error);

    QString m_filePath;
    CStorageIo* m_io = nullptr;
    CFileSaver::Outcome m_lastSave;
    std::vector<std::unique_ptr<Key>> m_roots;
    bool m_changed = false;
    bool m_readOnly = false;
    CFileFailure m_failure;
};
