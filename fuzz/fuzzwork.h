#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// What the fuzz targets share: a work folder of their own, checks that stop
// the run with a reason, and whole-file reads and writes.
class CFuzzWork {
public:
    // A fresh folder in the temporary folder (TMPDIR), named after the target
    // and removed when the fuzzer exits normally. Relative links of sound packs
    // resolve inside it.
    static const QString& Folder() {
        static const QString folder = [] {
            Name() = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zorvik-") +
                                       QString::fromLocal8Bit(program_invocation_short_name) +
                                       QStringLiteral("-XXXXXX"));
            Check(mkdtemp(Name().data()) != nullptr, "cannot make a work folder");
            std::atexit([] { QDir(QString::fromLocal8Bit(Name())).removeRecursively(); });
            return QString::fromLocal8Bit(Name());
        }();
        return folder;
    }
    static QString Path(const QString& name) { return QDir(Folder()).filePath(name); }

    // Stops the run as a finding when condition does not hold.
    static void Check(bool condition, const char* what) {
        if (!condition) {
            std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
            std::abort();
        }
    }

    // The whole file, empty when it cannot be read.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Makes path hold bytes; a work file that cannot be written stops the run.
    static void Write(const QString& path, QByteArrayView bytes) {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  file.write(bytes.data(), bytes.size()) == bytes.size(),
              "cannot write a work file");
    }

private:
    static QByteArray& Name() {
        static QByteArray name;
        return name;
    }
};
