#pragma once

#include <QString>
#include <QStringList>

// The sounds a reminder start can play: the *.wav files of the program's
// sounds folder and of the learner's own ($XDG_DATA_HOME/zorvik/sounds). The
// setting holds a bare file name, looked up in those folders only.
class CReminderSounds {
public:
    // folders: where to look, the first one winning for a name found in several.
    explicit CReminderSounds(QStringList folders);
    // The learner's folder, then resourcesFolder + "/sounds" (the program's
    // installed share folder, or the source tree's resources).
    static CReminderSounds ForProgram(const QString& resourcesFolder);
    // $XDG_DATA_HOME/zorvik/sounds.
    static QString UserFolder();

    const QStringList& Folders() const { return m_folders; }
    // The bare names of the *.wav files there, sorted, each once.
    QStringList Names() const;
    // The file a name stands for; empty when it is not a bare *.wav name (no
    // "/", no "\", not "." or "..") or no folder holds such a regular file.
    QString Resolve(const QString& name) const;
    static bool IsBareName(const QString& name);

private:
    QStringList m_folders;
};
