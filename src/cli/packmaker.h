#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CStorageIo;

// Builds a dictionary's sound pack or picture pack from a folder of files
// named after the records' words (or translations): a file belongs to the
// records whose sound key equals the key of its name without the extension,
// so "apple.wav", "Apple.wav" and "APPLE.wav" all give the sound of "apple",
// and "a cat _ dog.wav" that of "a cat (the house) / dog". Each key is packed
// once, as the program looks up only its first entry.
//
// Every file used is checked before anything is written: sounds must be wave
// files the program plays, pictures JPEG files it decodes, or pictures in
// another format Qt reads (PNG above all), which are converted to JPEG. A file
// that fails, two files for one key, or a pack that would outgrow the format
// stop the build, naming every file concerned; the old pack then stays as it
// was. The pack is written whole beside the target and renamed over it.
class CPackMaker {
public:
    enum class Kind { WordSounds, TranslationSounds, Pictures };
    // Largest file packed: a single clip or picture of a word.
    static constexpr int64_t kMaxFileSize = 64 * 1024 * 1024;
    // JPEG quality of converted pictures.
    static constexpr int kJpegQuality = 90;

    explicit CPackMaker(CStorageIo* io = nullptr) : m_io(io) {}

    // Builds the pack of kind for the dictionary at dictionaryPath from the
    // files in folder. An existing pack is replaced only with force. Returns
    // false with Error() set (one or more lines, each naming a file).
    bool Make(const QString& dictionaryPath, const QString& folder, Kind kind, bool force);

    // The pack's path for the dictionary.
    static QString PackPath(const QString& dictionaryPath, Kind kind);
    // Turns a picture in any format Qt reads into a JPEG file; empty when it
    // cannot be read or is larger than the decoder's pixel limit.
    static QByteArray ConvertToJpeg(const QByteArray& picture);

    const QString& Error() const { return m_error; }
    // What was packed and which words have no file: lines for the learner.
    const QString& Summary() const { return m_summary; }

private:
    struct Source {
        QByteArray key;
        QString path;
        int64_t size = 0;     // of the file
        size_t hash = 0;      // of the file's bytes when checked
        QByteArray converted; // a picture converted to JPEG, else empty
    };

    // Checks one file's bytes; an empty string when it may be packed.
    QString Check(Source& source, const QByteArray& bytes, Kind kind) const;
    // The clip stored for a source whose file holds bytes.
    static QByteArray Clip(const Source& source, const QByteArray& bytes, Kind kind);
    bool ReadFile(const QString& path, QByteArray* bytes, QString* error) const;

    CStorageIo* m_io;
    QString m_error;
    QString m_summary;
};
