// libFuzzer target for sound packs: the input is a pack. It is looked up with a
// few texts in both fields (links are followed; relative links such as "a.snd"
// or "b.snd" resolve in the fuzzer's own temporary folder, on copies of the
// input), walked, copied from, appended to and removed from. Nothing may crash,
// hang or allocate more than the file holds; a change that is refused leaves
// the pack as it was, one that is done adds or removes exactly its entry, and
// removing many in one pass matches removing them one by one.

#include "fieldlanguage.h"
#include "fuzzwork.h"
#include "soundpack.h"
#include "soundplayer.h"
#include "stringtable.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class CNullPlayer : public CSoundPlayer {
public:
    bool PlayMemory(const QByteArray& clip, unsigned) override {
        bytes += clip.size();
        return true;
    }
    bool PlayFile(const QString&, unsigned) override { return true; }
    void Stop() override {}
    int64_t bytes = 0;
};

// Appending to a pack whose whole index is sound keeps every old clip and adds
// one that can be found and read back.
void CheckAppend(const QString& path) {
    CSoundPack pack;
    if (pack.Open(path, true) != CSoundPack::Status::Ok)
        return;
    QList<CSoundPack::Entry> before;
    if (pack.ReadIndex(&before) != CSoundPack::Status::Ok || pack.FileSize() > (1 << 20))
        return;
    QList<QByteArray> clips;
    for (const CSoundPack::Entry& e : std::as_const(before)) {
        QByteArray clip;
        CFuzzWork::Check(pack.ReadClip(e, &clip) == CSoundPack::Status::Ok,
                         "clip of a sound index unreadable");
        clips.append(clip);
    }
    const QByteArray clip("RIFF-appended-clip");
    if (pack.Append("ZZ_APPENDED", clip) != CSoundPack::Status::Ok)
        return;
    QList<CSoundPack::Entry> after;
    CFuzzWork::Check(pack.ReadIndex(&after) == CSoundPack::Status::Ok,
                     "index damaged by an append");
    CFuzzWork::Check(after.size() == before.size() + 1, "append did not add one entry");
    for (qsizetype i = 0; i < before.size(); ++i) {
        QByteArray again;
        CFuzzWork::Check(after[i].name == before[i].name, "append changed a name");
        CFuzzWork::Check(pack.ReadClip(after[i], &again) == CSoundPack::Status::Ok &&
                             again == clips[i],
                         "append changed a clip");
    }
    QByteArray added;
    CFuzzWork::Check(pack.ReadClip(after.back(), &added) == CSoundPack::Status::Ok && added == clip,
                     "appended clip not read back");

    // Removing the first entry leaves a sound index one entry shorter, or, when
    // clips share bytes, refuses and changes nothing.
    if (!after.isEmpty()) {
        const int64_t size = pack.FileSize();
        QByteArray whole;
        CFuzzWork::Check(pack.ReadClipAt(pack.DataStart(), size - pack.DataStart(), &whole) ==
                             CSoundPack::Status::Ok,
                         "data region unreadable");
        const CSoundPack::Status removed = pack.Remove(after.front().name);
        if (removed == CSoundPack::Status::Damaged) {
            QByteArray unchanged;
            CFuzzWork::Check(pack.FileSize() == size &&
                                 pack.ReadClipAt(pack.DataStart(), size - pack.DataStart(),
                                                 &unchanged) == CSoundPack::Status::Ok &&
                                 unchanged == whole,
                             "a refused remove changed the pack");
            return;
        }
        CFuzzWork::Check(removed == CSoundPack::Status::Ok, "remove of an existing entry failed");
        QList<CSoundPack::Entry> rest;
        CFuzzWork::Check(pack.ReadIndex(&rest) == CSoundPack::Status::Ok,
                         "index damaged by a remove");
        CFuzzWork::Check(rest.size() == after.size() - 1, "remove did not take one entry");
        clips.append(clip);
        for (qsizetype i = 1; i < after.size(); ++i) {
            QByteArray kept;
            CFuzzWork::Check(rest[i - 1].name == after[i].name, "remove changed another name");
            CFuzzWork::Check(pack.ReadClip(rest[i - 1], &kept) == CSoundPack::Status::Ok &&
                                 kept == clips[i],
                             "remove changed another clip");
        }
    }
}

// Removing several names in one pass (every other entry's name, one of them
// twice, and a name the pack lacks) gives the bytes that removing them one
// after the other gives; a refused one leaves the pack as it was.
void CheckRemoveAll(const QString& one, const QString& all, const QByteArray& bytes) {
    QList<QByteArray> names;
    {
        CFuzzWork::Write(all, bytes);
        CSoundPack pack;
        QList<CSoundPack::Entry> entries;
        if (pack.Open(all, false) != CSoundPack::Status::Ok ||
            pack.ReadIndex(&entries) != CSoundPack::Status::Ok || entries.isEmpty())
            return;
        for (qsizetype i = 0; i < entries.size(); i += 2)
            names.append(entries[i].name);
        names.append(entries.back().name);
        names.append("ZZ_NOT_THERE");
    }
    CFuzzWork::Write(one, bytes);
    bool refused = false;
    int found = 0;
    {
        CSoundPack pack;
        CFuzzWork::Check(pack.Open(one, true) == CSoundPack::Status::Ok, "a pack reopens");
        for (const QByteArray& name : std::as_const(names)) {
            const CSoundPack::Status status = pack.Remove(name);
            refused = refused ||
                      (status != CSoundPack::Status::Ok && status != CSoundPack::Status::NotFound);
            found += status == CSoundPack::Status::Ok;
        }
    }
    CSoundPack pack;
    CFuzzWork::Check(pack.Open(all, true) == CSoundPack::Status::Ok, "a pack reopens");
    int removed = 0;
    const CSoundPack::Status status = pack.RemoveAll(names, &removed);
    pack.Close();
    if (status != CSoundPack::Status::Ok) {
        CFuzzWork::Check(CFuzzWork::Read(all) == bytes, "a refused removal changed the pack");
        return;
    }
    CFuzzWork::Check(!refused, "removed in one pass what one by one refuses");
    CFuzzWork::Check(removed == found, "removed another number of entries");
    CFuzzWork::Check(CFuzzWork::Read(all) == CFuzzWork::Read(one),
                     "one pass and one by one differ");
}

// Adds the entry remembered by state in source to the pack at target and
// checks the result: a refused add leaves an existing pack as it was; a done
// one leaves every old entry and clip in place and adds one entry named as the
// source's, whose clip is a link to the source or a copy of its clip.
void CheckAdd(const QString& target, const QString& source, const CSoundLookupState& state,
              CSoundPack::ClipKind kind) {
    const bool existed = QFile::exists(target);
    const QByteArray before = CFuzzWork::Read(target);
    QList<CSoundPack::Entry> entries;
    QList<QByteArray> clips;
    bool indexed = false;
    {
        CSoundPack pack;
        if (existed && pack.Open(target, false) == CSoundPack::Status::Ok &&
            pack.ReadIndex(&entries) == CSoundPack::Status::Ok) {
            indexed = true;
            for (const CSoundPack::Entry& e : std::as_const(entries)) {
                QByteArray clip;
                if (pack.ReadClip(e, &clip) != CSoundPack::Status::Ok) {
                    indexed = false;
                    break;
                }
                clips.append(clip);
            }
        }
    }
    const bool added = CSoundPack::AddEntry(target, source, state, kind, nullptr);
    if (!added) {
        // An empty file is no pack yet: it may be made an empty one.
        if (existed && !before.isEmpty())
            CFuzzWork::Check(CFuzzWork::Read(target) == before, "a refused add changed the pack");
        return;
    }
    CSoundPack from;
    CFuzzWork::Check(from.Open(source, false) == CSoundPack::Status::Ok,
                     "an add worked from a source that cannot be opened");
    CSoundPack::Entry wanted;
    CFuzzWork::Check(from.ReadEntryAt(state.entryPosition, &wanted) == CSoundPack::Status::Ok,
                     "an add worked from an entry that cannot be read");
    QByteArray wantedClip;
    if (kind == CSoundPack::ClipKind::Copy)
        CFuzzWork::Check(from.ReadClipAt(state.clipPosition, wanted.clipSize, &wantedClip) ==
                             CSoundPack::Status::Ok,
                         "an add copied a clip that cannot be read");

    CSoundPack pack;
    QList<CSoundPack::Entry> after;
    CFuzzWork::Check(pack.Open(target, false) == CSoundPack::Status::Ok &&
                         pack.ReadIndex(&after) == CSoundPack::Status::Ok && !after.isEmpty(),
                     "the index of a pack added to cannot be read");
    QByteArray clip;
    CFuzzWork::Check(after.back().name == wanted.name, "an add named its entry wrongly");
    CFuzzWork::Check(pack.ReadClip(after.back(), &clip) == CSoundPack::Status::Ok,
                     "an added clip cannot be read");
    if (kind == CSoundPack::ClipKind::Copy)
        CFuzzWork::Check(clip == wantedClip, "an added copy differs from its source clip");
    else
        CFuzzWork::Check(clip.startsWith("LINK"), "an added link is not a link");
    if (!existed)
        CFuzzWork::Check(after.size() == 1, "a new pack holds more than the added entry");
    if (!indexed)
        return;
    CFuzzWork::Check(after.size() == entries.size() + 1, "an add did not add one entry");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QByteArray kept;
        CFuzzWork::Check(after[i].name == entries[i].name &&
                             pack.ReadClip(after[i], &kept) == CSoundPack::Status::Ok &&
                             kept == clips[i],
                         "an add changed an old entry");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256 * 1024)
        return 0;
    static const CFieldLanguage english;
    const QDir folder(CFuzzWork::Folder());
    const QString a = folder.filePath(QStringLiteral("a.snd"));
    CFuzzWork::Write(a, QByteArrayView(data, qsizetype(size)));
    CFuzzWork::Write(folder.filePath(QStringLiteral("b.snd")),
                     QByteArrayView(data, qsizetype(size)));
    CFuzzWork::Write(folder.filePath(QStringLiteral("a.sn2")),
                     QByteArrayView(data, qsizetype(size)));

    CNullPlayer player;
    static const char* const texts[] = {"dog", "a", "", "cat (x) / it's", "A_CAT_DOG", "12"};
    CSoundLookupState found;
    for (const char* text : texts) {
        for (CSoundPack::Field field : {CSoundPack::Field::Word, CSoundPack::Field::Translation}) {
            CSoundLookupState state;
            if (CSoundPack::LookUpAndPlay(a, field, QString::fromLatin1(text), english, 11,
                                          CSoundPlayer::Async, &player, false, state))
                found = state;
            CSoundPack::LookUpAndPlay(a, field, QString::fromLatin1(text), english, 11,
                                      CSoundPlayer::Async, &player, true, state);
        }
    }

    // Every name the index gives is found again (the first occurrence of it).
    {
        CSoundPack pack;
        if (pack.Open(a, false) == CSoundPack::Status::Ok) {
            QList<CSoundPack::Entry> entries;
            pack.ReadIndex(&entries);
            for (const CSoundPack::Entry& e : std::as_const(entries)) {
                CSoundPack::Entry first;
                CFuzzWork::Check(pack.Find(e.name, &first) == CSoundPack::Status::Ok,
                                 "listed name not found");
                CFuzzWork::Check(first.position <= e.position, "found a later occurrence");
            }
            if (!entries.isEmpty()) {
                found.found = true;
                found.entryPosition = entries.front().position;
                found.clipPosition = pack.ClipPosition(entries.front());
            }
        }
    }

    // Adding the remembered entry, as a link and as a copy, to fresh packs and to
    // a copy of the input itself.
    const QString w = folder.filePath(QStringLiteral("w.snd"));
    QFile::remove(w);
    CheckAdd(w, a, found, CSoundPack::ClipKind::Link);
    CheckAdd(w, a, found, CSoundPack::ClipKind::Copy);
    const QString c = folder.filePath(QStringLiteral("c.snd"));
    CFuzzWork::Write(c, QByteArrayView(data, qsizetype(size)));
    CheckAdd(c, a, found, CSoundPack::ClipKind::Copy);
    CFuzzWork::Write(c, QByteArrayView(data, qsizetype(size)));
    CheckAppend(c);
    CheckRemoveAll(w, c, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Links may name the work files; leave nothing for the next input.
    QFile::remove(w);
    QFile::remove(c);
    return 0;
}
