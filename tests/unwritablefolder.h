#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes a real folder refuse new files for as long as it lives: by its mode for
// an ordinary user, by the immutable attribute for root (whom modes do not
// stop). Works() is false when neither holds on this file system; the test
// then has nothing to show and skips.
class CUnwritableFolder {
public:
    explicit CUnwritableFolder(const QString& path) : m_path(QFile::encodeName(path)) {
        if (geteuid() != 0) {
            m_chmod = chmod(m_path.constData(), 0555) == 0;
        } else {
            const int fd = open(m_path.constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                m_immutable = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            if (fd >= 0)
                close(fd);
        }
        // Proof: a file cannot be created in it.
        const QByteArray probe = m_path + "/.probe";
        const int fd = open(probe.constData(), O_CREAT | O_WRONLY, 0644);
        m_works = fd < 0;
        if (fd >= 0) {
            close(fd);
            unlink(probe.constData());
        }
    }
    ~CUnwritableFolder() { Release(); }
    CUnwritableFolder(const CUnwritableFolder&) = delete;
    CUnwritableFolder& operator=(const CUnwritableFolder&) = delete;

    bool Works() const { return m_works; }

    // The folder takes new files again.
    void Release() {
        if (m_chmod)
            chmod(m_path.constData(), 0755);
        if (m_immutable) {
            const int fd = open(m_path.constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                close(fd);
        }
        m_chmod = m_immutable = false;
    }

private:
    QByteArray m_path;
    bool m_chmod = false;
    bool m_immutable = false;
    bool m_works = false;
};
