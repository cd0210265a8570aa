#include "picturepack.h"

#include "dictdatabase.h"
#include "soundkey.h"
#include "soundpack.h"

#include <QFileInfo>
#include <new>

namespace {

// Only regular files are opened as packs: opening a FIFO or a device that
// happens to carry the pack's name could block or have side effects.
bool IsRegularFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

CPicturePack::Status FromPackStatus(CSoundPack::Status status) {
    switch (status) {
    case CSoundPack::Status::Ok:
        return CPicturePack::Status::Ok;
    case CSoundPack::Status::Open:
        return CPicturePack::Status::Open;
    case CSoundPack::Status::Memory:
        return CPicturePack::Status::Memory;
    case CSoundPack::Status::Io:
        return CPicturePack::Status::Io;
    default:
        return CPicturePack::Status::Damaged;
    }
}

} // namespace

QString CPicturePack::PackPathOf(const QString& dictionaryPath) {
    if (dictionaryPath.size() < 3)
        return QString();
    return CDictDatabase::Companion(dictionaryPath, "img");
}

bool CPicturePack::Lookup(const QString& packPath, const QString& word,
                          const CFieldLanguage& language, int recordIndex,
                          CPictureLookupState& state) {
    state.found = false;
    try {
        return LookupKey(packPath, CSoundKey::Of(word, language, recordIndex), state);
    } catch (const std::bad_alloc&) {
        state.found = false;
        return false;
    }
}

bool CPicturePack::LookupKey(const QString& packPath, const QByteArray& key,
                             CPictureLookupState& state) {
    state.found = false;
    if (!IsRegularFile(packPath))
        return false;
    try {
        CSoundPack pack;
        if (pack.Open(packPath, false) != CSoundPack::Status::Ok)
            return false;
        CSoundPack::Entry entry;
        // Find checks that the first match's data lies inside the file and
        // does not go on to a later entry of the same name.
        if (pack.Find(key, &entry) != CSoundPack::Status::Ok)
            return false;
        // Data too short to hold the skipped bytes is no picture.
        if (entry.clipSize < kSkippedBytes)
            return false;
        state.offset = pack.ClipPosition(entry);
        state.size = entry.clipSize;
        state.found = true;
    } catch (const std::bad_alloc&) {
        state.found = false;
    }
    return state.found;
}

CPicturePack::Status CPicturePack::ReadPicture(const QString& packPath, int64_t offset,
                                               int64_t size, QByteArray* jpeg) {
    jpeg->clear();
    if (!IsRegularFile(packPath))
        return Status::Open;
    try {
        CSoundPack pack;
        const CSoundPack::Status opened = pack.Open(packPath, false);
        if (opened != CSoundPack::Status::Ok)
            return FromPackStatus(opened);
        // The whole range, the skipped bytes included, must lie in the data
        // region; the order of the comparisons keeps them free of overflow.
        if (size < kSkippedBytes || offset < int64_t(pack.DataStart()) ||
            offset > pack.FileSize() || size > pack.FileSize() - offset)
            return Status::Damaged;
        const CSoundPack::Status read =
            pack.ReadClipAt(offset + kSkippedBytes, size - kSkippedBytes, jpeg);
        if (read != CSoundPack::Status::Ok)
            jpeg->clear();
        return FromPackStatus(read);
    } catch (const std::bad_alloc&) {
        jpeg->clear();
        return Status::Memory;
    }
}
