/*
 * Keeps a list of exactly four paths, newest first, and copies it to and from numbered registry
 * values. Unused places hold empty strings, so Add and Remove each take out one entry and put one
 * in.
 */
#include "recentfilelist.h"

#include "registry.h"

#include <QFileInfo>

const QString CRecentFileList::kKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zorvik\\Zorvik\\Recent File List");

namespace {

QString EntryName(int i) {
    return QStringLiteral("File%1").arg(i + 1);
}

} // namespace

CRecentFileList::CRecentFileList() {
    for (int i = 0; i < kSize; ++i)
        m_entries.append(QString());
}

void CRecentFileList::Read(const CRegistry& registry) {
    for (int i = 0; i < kSize; ++i) {
        QString path;
        m_entries[i] = registry.QueryString(kKey, EntryName(i), path) ? path : QString();
    }
}

bool CRecentFileList::Write(CRegistry& registry) const {
    // Deleting the key first clears numbered values left from a longer list.
    registry.DeleteKey(kKey);
    if (!registry.CreateKey(kKey))
        return false;
    for (int i = 0; i < kSize; ++i) {
        if (!m_entries[i].isEmpty())
            registry.SetString(kKey, EntryName(i), m_entries[i]);
    }
    return registry.Flush();
}

void CRecentFileList::Add(const QString& path) {
    if (path.isEmpty())
        return;
    const QString full = QFileInfo(path).absoluteFilePath();
    // A path not listed takes the place of the last entry; with A, B, C, D, adding C gives C, A,
    // B, D.
    qsizetype at = m_entries.indexOf(full);
    if (at < 0)
        at = kSize - 1;
    m_entries.removeAt(at);
    m_entries.prepend(full);
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= kSize)
        return;
    m_entries.removeAt(index);
    m_entries.append(QString());
}
