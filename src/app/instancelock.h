#pragma once

#include <QString>

// The data folder's lock "zorvik.lock", held for as long as the program runs.
// It is a system lock (flock) on the file, which the system lets go however
// the program ends: a file left behind by a crash is simply taken over. The
// file names its holder (process id, program, host) for the message a second
// start gives; it is not synced, as it means nothing once its holder is gone.
class CInstanceLock {
public:
    enum class Result { Taken, Held, Failed };

    explicit CInstanceLock(const QString& path);
    // Lets go of a lock held.
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Takes the lock, or finds it held by another process. Failed: the file
    // cannot be created or written (Error() gives the system's reason).
    Result TryLock();
    int Error() const { return m_error; }
    // The holder the file names; false when it names none.
    bool Holder(qint64& pid, QString& host) const;
    // Removes the file and lets go.
    void Unlock();

private:
    QString m_path;
    int m_fd = -1;
    int m_error = 0;
};
