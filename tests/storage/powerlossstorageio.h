#pragma once

#include "posixstorageio.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <random>
#include <vector>

// Test double for the system calls that models a power loss the way SQLite's
// crash tests do. The calls go to the real files (the page cache), while the
// double keeps what the disk holds: for every file the bytes as of its last
// sync and the writes and truncations since, and for every folder the names as
// of its last sync and the creations, renames and removals since.
//
// Arm(k) makes the k-th step (a change or a sync) the instant the power goes:
// that call and every later change or sync fail with EIO and do nothing.
// PowerLoss(variant) then puts into the folders what a disk could hold after
// the loss: each write since the file's last sync is lost, kept or torn (each
// 512-byte sector of it lost or kept), in a combination the variant chooses,
// and of the name changes since a folder's last sync, the first few (none, all
// or some) are kept in order. Variant 0 keeps nothing unsynced, variant 1 keeps
// everything (what a killed program leaves), higher ones choose at random.
//
// Files that are first seen through this double count as durable as they are.
class CPowerLossStorageIo : public CPosixStorageIo {
public:
    void Arm(int k) {
        m_at = k;
        m_steps = 0;
        m_hit = false;
        m_inodes.clear();
        m_fdInode.clear();
        m_fdFolder.clear();
        m_current.clear();
        m_durable.clear();
        m_nameLog.clear();
    }
    // Steps (changes and syncs) seen since Arm.
    int Steps() const { return m_steps; }
    bool Hit() const { return m_hit; }

    int Open(const char* path, int flags, mode_t mode) override {
        if (flags & O_DIRECTORY) {
            const int fd = CPosixStorageIo::Open(path, flags, mode);
            if (fd >= 0)
                m_fdFolder[fd] = Clean(path);
            return fd;
        }
        const QString name = Clean(path);
        Register(name);
        if ((flags & (O_CREAT | O_TRUNC)) && !Step())
            return -1;
        const int fd = CPosixStorageIo::Open(path, flags, mode);
        if (fd < 0)
            return fd;
        int id = m_current[name];
        if (id < 0) {
            id = int(m_inodes.size());
            m_inodes.emplace_back();
            m_current[name] = id;
            m_nameLog.push_back({name, id});
        }
        if ((flags & O_TRUNC) && (flags & O_ACCMODE) != O_RDONLY)
            m_inodes[size_t(id)].pending.push_back({true, 0, {}});
        m_fdInode[fd] = id;
        return fd;
    }
    int Close(int fd) override {
        m_fdInode.erase(fd);
        m_fdFolder.erase(fd);
        return CPosixStorageIo::Close(fd);
    }
    ssize_t Pwrite(int fd, const void* data, size_t len, off_t pos) override {
        if (!Step())
            return -1;
        const ssize_t put = CPosixStorageIo::Pwrite(fd, data, len, pos);
        auto it = m_fdInode.find(fd);
        if (put > 0 && it != m_fdInode.end())
            m_inodes[size_t(it->second)].pending.push_back(
                {false, int64_t(pos), QByteArray(static_cast<const char*>(data), put)});
        return put;
    }
    int Ftruncate(int fd, off_t size) override {
        if (!Step())
            return -1;
        const int result = CPosixStorageIo::Ftruncate(fd, size);
        auto it = m_fdInode.find(fd);
        if (result == 0 && it != m_fdInode.end())
            m_inodes[size_t(it->second)].pending.push_back({true, int64_t(size), {}});
        return result;
    }
    int Fdatasync(int fd) override {
        if (!Step())
            return -1;
        auto it = m_fdInode.find(fd);
        if (it != m_fdInode.end()) {
            Inode& inode = m_inodes[size_t(it->second)];
            inode.durable = ReadAll(fd);
            inode.pending.clear();
        }
        return 0;
    }
    int Fsync(int fd) override {
        auto folder = m_fdFolder.find(fd);
        if (folder == m_fdFolder.end())
            return Fdatasync(fd);
        if (!Step())
            return -1;
        const QString dir = folder->second;
        for (const auto& [name, id] : m_current) {
            if (QFileInfo(name).path() == dir)
                m_durable[name] = id;
        }
        m_nameLog.erase(
            std::remove_if(m_nameLog.begin(), m_nameLog.end(),
                           [&](const NameChange& c) { return QFileInfo(c.name).path() == dir; }),
            m_nameLog.end());
        return 0;
    }
    int Rename(const char* from, const char* to) override {
        const QString a = Clean(from);
        const QString b = Clean(to);
        Register(a);
        Register(b);
        if (!Step())
            return -1;
        const int result = CPosixStorageIo::Rename(from, to);
        if (result == 0) {
            const int id = m_current[a];
            m_current[b] = id;
            m_current[a] = -1;
            m_nameLog.push_back({b, id});
            m_nameLog.push_back({a, -1});
        }
        return result;
    }
    int Unlink(const char* path) override {
        const QString name = Clean(path);
        Register(name);
        if (!Step())
            return -1;
        const int result = CPosixStorageIo::Unlink(path);
        if (result == 0) {
            m_current[name] = -1;
            m_nameLog.push_back({name, -1});
        }
        return result;
    }

    // Puts into the files what the disk holds after the power loss (see above),
    // then forgets everything, as after Arm(0).
    void PowerLoss(uint32_t variant) {
        std::mt19937 random(variant * 2654435761u + 12345u);
        auto pick = [&](int n) { return int(random() % uint32_t(n)); };

        std::map<QString, int> names = m_durable;
        size_t keptNames = 0;
        if (variant == 1)
            keptNames = m_nameLog.size();
        else if (variant > 1)
            keptNames = size_t(pick(int(m_nameLog.size()) + 1));
        for (size_t i = 0; i < keptNames; ++i)
            names[m_nameLog[i].name] = m_nameLog[i].inode;

        std::map<int, QByteArray> contents;
        for (const auto& [name, id] : names) {
            if (id < 0 || contents.count(id))
                continue;
            const Inode& inode = m_inodes[size_t(id)];
            QByteArray bytes = inode.durable;
            for (const Change& c : inode.pending) {
                // 0 lost, 1 kept, 2 torn
                const int fate = variant == 0 ? 0 : variant == 1 ? 1 : pick(3);
                if (fate == 0)
                    continue;
                if (c.truncate) {
                    bytes.resize(qsizetype(c.pos), '\0');
                    continue;
                }
                for (int64_t at = c.pos; at < c.pos + c.data.size();) {
                    const int64_t sectorEnd =
                        std::min<int64_t>((at / 512 + 1) * 512, c.pos + c.data.size());
                    if (fate == 1 || pick(2) == 1) {
                        if (bytes.size() < sectorEnd)
                            bytes.resize(qsizetype(sectorEnd), '\0');
                        std::copy(c.data.constData() + (at - c.pos),
                                  c.data.constData() + (sectorEnd - c.pos), bytes.data() + at);
                    }
                    at = sectorEnd;
                }
            }
            contents[id] = bytes;
        }
        for (const auto& [name, id] : names) {
            if (id < 0) {
                QFile::remove(name);
                continue;
            }
            QFile file(name);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(contents[id]);
        }
        Arm(0);
    }

private:
    struct Change {
        bool truncate;
        int64_t pos; // the new size of a truncation
        QByteArray data;
    };
    struct Inode {
        QByteArray durable;
        std::vector<Change> pending;
    };
    struct NameChange {
        QString name;
        int inode; // -1: removed
    };

    static QString Clean(const char* path) {
        return QDir::cleanPath(QFileInfo(QFile::decodeName(path)).absoluteFilePath());
    }

    // Counts one step; false (errno EIO) from the instant the power went.
    bool Step() {
        if (m_hit) {
            errno = EIO;
            return false;
        }
        ++m_steps;
        if (m_steps != m_at)
            return true;
        m_hit = true;
        errno = EIO;
        return false;
    }

    // A name seen the first time is taken as durable with what the file holds.
    void Register(const QString& name) {
        if (m_current.count(name))
            return;
        int id = -1;
        QFile file(name);
        if (QFileInfo(name).isFile() && file.open(QIODevice::ReadOnly)) {
            id = int(m_inodes.size());
            m_inodes.push_back({file.readAll(), {}});
        }
        m_current[name] = id;
        m_durable[name] = id;
    }

    QByteArray ReadAll(int fd) {
        struct stat st;
        if (CPosixStorageIo::Fstat(fd, &st) != 0)
            return {};
        QByteArray bytes(qsizetype(st.st_size), '\0');
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = CPosixStorageIo::Pread(fd, bytes.data() + got,
                                                     size_t(bytes.size() - got), off_t(got));
            if (n <= 0)
                break;
            got += n;
        }
        bytes.resize(got);
        return bytes;
    }

    int m_at = 0;
    int m_steps = 0;
    bool m_hit = false;
    std::vector<Inode> m_inodes;
    std::map<int, int> m_fdInode;
    std::map<int, QString> m_fdFolder;
    std::map<QString, int> m_current; // name -> inode, -1 for none
    std::map<QString, int> m_durable;
    std::vector<NameChange> m_nameLog;
};

// The power-loss variants a sweep tries at every step: a few in the normal
// test run, many when ZORVIK_CRASH_SWEEP is set to a number (scripts/crashsweep).
inline int PowerLossVariants() {
    const char* full = std::getenv("ZORVIK_CRASH_SWEEP");
    const int n = full ? std::atoi(full) : 0;
    return n > 4 ? n : 4;
}
