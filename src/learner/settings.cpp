/*
 * Moves the learner's preferences between CSettings members and values under one registry key.
 * Load calls Read, and when Read reports the stored set as out of date, Write stores the members
 * as they then stand. Read takes the two dictionary paths first, then compares the version marker,
 * and only after a match takes the rest. Write creates the key, hands every member to the registry
 * through WriteValues and then flushes, at most twice. The small helpers fix the byte layout: one
 * byte or four little-endian bytes per number, accepted on reading only at exactly that size.
 */
#include "settings.h"

#include "prompter.h"
#include "registry.h"
#include "stringtable.h"

#include <QtEndian>
#include <cerrno>

const QString CSettings::kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zorvik");
const QString CSettings::kDefaultVersion = QStringLiteral("3.0");
const QString CSettings::kCannotCreateMessage = QStringLiteral("Cannot create register values");

namespace {

// These names are the storage format and serve both Read and WriteValues. Changing one orphans the
// value already stored, and the member then keeps its default at the next start.
const QString kVer = QStringLiteral("ver");
const QString kNameDB = QStringLiteral("nameDB");
const QString kPrivateDB = QStringLiteral("privateDB");
const QString kPref = QStringLiteral("pref");
const QString kFonts = QStringLiteral("fonts");
const QString kPredLS = QStringLiteral("PredLS");
const QString kUseRepeat = QStringLiteral("UseRepeat");
const QString kRepAlarm = QStringLiteral("RepAlarm");
const QString kRRepTime = QStringLiteral("RRepTime");
const QString kLnkSnd = QStringLiteral("LnkSnd");
const QString kShowPic = QStringLiteral("ShowPic");
const QString kFitPic = QStringLiteral("FitPic");
const QString kAlarmFile = QStringLiteral("AlarmFile");
const QString kCycleOpt = QStringLiteral("CycleOpt");
const QString kCycleDelay = QStringLiteral("CycleDelay");
const QString kCycleNotStudy = QStringLiteral("CycleNotStudy");
const QString kCycleRnd = QStringLiteral("CycleRnd");
const QString kCycleCat = QStringLiteral("CycleCat");
const QString kCycleFrom = QStringLiteral("CycleFrom");
const QString kCycleTo = QStringLiteral("CycleTo");

// Four 32-bit numbers: three language defaults at offsets 0, 4 and 8, and the interface language
// at 12.
constexpr int kPredLSSize = 16;

QString FaceValueName(int i) {
    return QStringLiteral("font%1").arg(i);
}

// The raw bytes of a value when it has exactly the given size.
bool ReadSized(const CRegistry& registry, const QString& name, int size, QByteArray& data) {
    // The type is fetched but not compared, so only the size decides. That lets the Cycle values,
    // written as kSz with raw bytes inside, be read the same way as the kBinary ones.
    uint32_t type = 0;
    return registry.QueryValue(CSettings::kKey, name, type, data) && data.size() == size;
}

// Leaves value untouched when the stored one is missing or not one byte long, which is how a
// member keeps its default.
void ReadByte(const CRegistry& registry, const QString& name, uint8_t& value) {
    QByteArray data;
    if (ReadSized(registry, name, 1, data))
        value = uint8_t(data[0]);
}

void ReadUInt32(const CRegistry& registry, const QString& name, uint32_t& value) {
    QByteArray data;
    if (ReadSized(registry, name, 4, data))
        value = qFromLittleEndian<quint32>(data.constData());
}

QByteArray ByteValue(uint8_t value) {
    return QByteArray(1, char(value));
}

// Fixes the byte order whatever the machine: 10 is stored as 0A 00 00 00, which ReadUInt32 turns
// back into 10.
QByteArray UInt32Value(uint32_t value) {
    QByteArray data(4, '\0');
    qToLittleEndian<quint32>(value, data.data());
    return data;
}

} // namespace

// Only a reference to strings is kept, so the table must outlive this object. Version() looks the
// marker up again at each call.
CSettings::CSettings(const CStringTable& strings, int horizontalDpi)
    : prefs(horizontalDpi), m_strings(strings) {}

QString CSettings::Version() const {
    return m_strings.Has(kVersionStringId) ? m_strings.Text(kVersionStringId) : kDefaultVersion;
}

// CreateKey comes first even for reading, so on a first start the key exists afterwards and the
// missing version marker is what makes this return false.
bool CSettings::Read(CRegistry& registry) {
    if (!registry.CreateKey(kKey))
        return false;
    // The paths are taken before the version check so that they survive a change of version; Load
    // writes them back with the new set.
    QString text;
    if (registry.QueryString(kKey, kNameDB, text))
        lastDictionaryPath = text;
    if (registry.QueryString(kKey, kPrivateDB, text))
        privateDictionaryPath = text;
    if (!registry.QueryString(kKey, kVer, text) || text != Version())
        return false;

    QByteArray data;
    if (ReadSized(registry, kPref, CStudyPrefs::kSize, data))
        prefs.FromBytes(data);
    // Stays 0 when the stored styles are missing or of the wrong size, so no face names are read
    // without the styles they belong to.
    int faceCount = 0;
    if (ReadSized(registry, kFonts, CDisplayStyles::kSize, data))
        styles.FromBytes(data, faceCount);
    for (int i = 0; i < faceCount; ++i) {
        if (registry.QueryString(kKey, FaceValueName(i), text))
            styles.AddFaceName(text);
    }
    if (ReadSized(registry, kPredLS, kPredLSSize, data)) {
        for (int i = 0; i < 3; ++i)
            languageDefaults[size_t(i)] = qFromLittleEndian<quint32>(data.constData() + 4 * i);
        // Goes to the requested language, not to interfaceLanguage: the fourth number is what was
        // in effect at the last write, and interfaceLanguage is left alone here.
        requestedInterfaceLanguage = qFromLittleEndian<quint32>(data.constData() + 12);
    }
    ReadByte(registry, kUseRepeat, useRepeat);
    ReadByte(registry, kRepAlarm, remindOfRepeats);
    ReadUInt32(registry, kRRepTime, reminderInterval);
    ReadByte(registry, kLnkSnd, linkSoundPack);
    ReadByte(registry, kShowPic, showPictures);
    ReadByte(registry, kFitPic, fitPictures);
    if (registry.QueryString(kKey, kAlarmFile, text))
        alarmFile = text;
    ReadByte(registry, kCycleOpt, cycleMode);
    ReadByte(registry, kCycleDelay, cycleDelay);
    ReadByte(registry, kCycleNotStudy, cycleNotStudied);
    ReadByte(registry, kCycleRnd, cycleRandom);
    ReadByte(registry, kCycleCat, cycleCategory);
    ReadUInt32(registry, kCycleFrom, cycleFrom);
    ReadUInt32(registry, kCycleTo, cycleTo);
    return true;
}

// Passes the path just read as the open dictionary, because Write would otherwise replace the
// stored "nameDB". A failed write is reported by Write itself and not passed on; the members stay
// usable either way.
void CSettings::Load(CRegistry& registry, CPrompter& prompter, CWriteFailures* failures) {
    if (!Read(registry))
        Write(registry, prompter, lastDictionaryPath, failures);
}

bool CSettings::Write(CRegistry& registry, CPrompter& prompter, const QString& openDictionaryPath,
                      CWriteFailures* failures) const {
    // A key that cannot be created is a store that cannot be written.
    CFileFailure failure = CFileFailure::FromErrno(registry.FilePath(), EROFS);
    // The second round repeats everything, including the values, and not just the flush. When
    // creating the key fails, failure keeps its earlier content: EROFS at first, or the flush
    // error of the first round.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!registry.CreateKey(kKey))
            continue;
        WriteValues(registry, openDictionaryPath);
        if (registry.Flush()) {
            // Noting the success as well lets failures tell a new row of failures from one already
            // shown.
            if (failures)
                failures->Note(registry.FilePath(), true);
            return true;
        }
        failure = registry.LastFailure();
    }
    // Without a failures object the message is shown each time; with one, Note decides. The return
    // value is false in both cases.
    if (!failures || failures->Note(registry.FilePath(), false))
        prompter.Message(failure.Text(m_strings, kCannotCreateMessageId));
    return false;
}

void CSettings::WriteValues(CRegistry& registry, const QString& openDictionaryPath) const {
    registry.SetString(kKey, kVer, Version());
    // Stores the caller's path, not lastDictionaryPath, which this const method leaves unchanged.
    registry.SetString(kKey, kNameDB, openDictionaryPath);
    registry.SetString(kKey, kPrivateDB, privateDictionaryPath);
    registry.SetValue(kKey, kPref, CRegistry::kBinary, prefs.ToBytes());
    registry.SetValue(kKey, kFonts, CRegistry::kBinary, styles.ToBytes());
    // The count comes from the styles, as it does in Read, so the names run from "font0" to the
    // count less one; with a count of 2, "font0" and "font1" are written.
    const int faceCount = styles.StoredFaceCount();
    for (int i = 0; i < faceCount; ++i)
        registry.SetString(kKey, FaceValueName(i), styles.faceNames[i]);
    QByteArray languages(kPredLSSize, '\0');
    for (int i = 0; i < 3; ++i)
        qToLittleEndian<quint32>(languageDefaults[size_t(i)], languages.data() + 4 * i);
    qToLittleEndian<quint32>(interfaceLanguage, languages.data() + 12);
    registry.SetValue(kKey, kPredLS, CRegistry::kBinary, languages);
    registry.SetValue(kKey, kUseRepeat, CRegistry::kBinary, ByteValue(useRepeat));
    registry.SetValue(kKey, kRepAlarm, CRegistry::kBinary, ByteValue(remindOfRepeats));
    registry.SetValue(kKey, kRRepTime, CRegistry::kBinary, UInt32Value(reminderInterval));
    registry.SetValue(kKey, kLnkSnd, CRegistry::kBinary, ByteValue(linkSoundPack));
    registry.SetString(kKey, kAlarmFile, alarmFile);
    // The kSz type belongs to the stored format of the Cycle values although the data are raw
    // bytes, not text.
    registry.SetValue(kKey, kCycleOpt, CRegistry::kSz, ByteValue(cycleMode));
    registry.SetValue(kKey, kCycleDelay, CRegistry::kSz, ByteValue(cycleDelay));
    registry.SetValue(kKey, kCycleNotStudy, CRegistry::kSz, ByteValue(cycleNotStudied));
    registry.SetValue(kKey, kCycleRnd, CRegistry::kSz, ByteValue(cycleRandom));
    registry.SetValue(kKey, kCycleCat, CRegistry::kSz, ByteValue(cycleCategory));
    registry.SetValue(kKey, kCycleFrom, CRegistry::kSz, UInt32Value(cycleFrom));
    registry.SetValue(kKey, kCycleTo, CRegistry::kSz, UInt32Value(cycleTo));
    registry.SetValue(kKey, kShowPic, CRegistry::kBinary, ByteValue(showPictures));
    registry.SetValue(kKey, kFitPic, CRegistry::kBinary, ByteValue(fitPictures));
}
