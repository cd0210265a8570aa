#pragma once

#include <QString>
#include <QStringList>

class CRegistry;

// The four most recently used dictionaries, shown under File > Recent File and
// kept in the registry as the values "File1".."File4" of the key
// "Recent File List" below the program's key.
class CRecentFileList {
public:
    static constexpr int kSize = 4;
    static const QString kKey;

    CRecentFileList();

    // The entries, most recent first; unused entries are empty.
    const QStringList& Entries() const { return m_entries; }

    // Reads "File1".."File4"; a missing value gives an empty entry.
    void Read(const CRegistry& registry);
    // Replaces the key with the non-empty entries, each under its own number,
    // and saves the registry. False when it cannot be written.
    bool Write(CRegistry& registry) const;

    // Puts a dictionary at the top, moving it up when it is listed already
    // (the same absolute path) and dropping the oldest entry otherwise.
    void Add(const QString& path);
    // Removes entry index (0-based); the entries below move up.
    void Remove(int index);

private:
    QStringList m_entries;
};
