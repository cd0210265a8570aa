/*
 * Finds wave files by bare name in an ordered list of folders. Listing and resolving share the
 * same checks, so a name is listed only if it resolved to a readable regular file at that moment.
 * Nothing is cached: both go to the disk on every call, so a file added later is found by the same
 * object.
 */
#include "remindersounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

namespace {

bool IsWave(const QString& name) {
    return name.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive);
}

// A regular file (through links) that can be read: a FIFO or a device would
// stall the player.
bool IsReadableFile(const QString& path) {
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           QFileInfo(path).isReadable();
}

} // namespace

CReminderSounds::CReminderSounds(QStringList folders) : m_folders(std::move(folders)) {}

CReminderSounds CReminderSounds::ForProgram(const QString& resourcesFolder) {
    QStringList folders{UserFolder()};
    // Without this test an empty folder would turn into "sounds" below the current directory.
    if (!resourcesFolder.isEmpty())
        folders << QDir(resourcesFolder).filePath(QStringLiteral("sounds"));
    return CReminderSounds(folders);
}

QString CReminderSounds::UserFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zorvik/sounds");
}

bool CReminderSounds::IsBareName(const QString& name) {
    // A NUL would end the path early in the system call, so the file checked would not be the one
    // named.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(0)) && name != QStringLiteral(".") && name != QStringLiteral("..");
}

QStringList CReminderSounds::Names() const {
    QStringList names;
    for (const QString& folder : m_folders) {
        if (folder.isEmpty())
            continue;
        const QStringList found = QDir(folder).entryList({QStringLiteral("*.wav")},
                                                         QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& name : found) {
            // Resolve also drops names that Linux allows but IsBareName refuses, such as
            // "a\b.wav". The duplicate test minds case, so "Bell.wav" and "bell.wav" both stay.
            if (IsWave(name) && !names.contains(name) && !Resolve(name).isEmpty())
                names << name;
        }
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString CReminderSounds::Resolve(const QString& name) const {
    if (!IsBareName(name) || !IsWave(name))
        return QString();
    for (const QString& folder : m_folders) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(name);
        // An unreadable match does not end the search; a later folder may still supply the name.
        if (IsReadableFile(path))
            return QFileInfo(path).absoluteFilePath();
    }
    return QString();
}
