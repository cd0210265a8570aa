/*
 * Keeps the list of profiles with a parallel list of names and copies the chosen profile into the
 * level set. Index 0 is the open dictionary's slot and is saved to that dictionary's level file;
 * the rest go to profile.ini. Two indexes steer this: the current profile and the one whose values
 * were last copied. Reading a dictionary's profile changes the list and the current index but not
 * the level set, so Apply has to follow before the new values take effect.
 */
#include "profiles.h"

#include "dictdatabase.h"
#include "inifile.h"
#include "levelset.h"
#include "stringtable.h"

#include <QDir>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kProfileFile = QStringLiteral("profile.ini");

QString ProfileSection(int i) {
    return QStringLiteral("Profile%1").arg(i);
}

QString FolderFile(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

} // namespace

CProfiles::CProfiles(const CStringTable& strings) : m_strings(strings) {
    m_profiles.resize(1);
    m_names.append(QString());
}

QString CProfiles::DefaultName(int i) const {
    switch (i) {
    case 0:
        return m_strings.Text(kDictionaryProfileName);
    case 1:
        return m_strings.Text(kBasicProfileName);
    case 2:
        return m_strings.Text(kAudioProfileName);
    default: {
        QString name = m_strings.Text(kNumberedProfileName);
        // Numbering starts after the two named learner profiles, so index 3 gets number 1.
        return name.replace(QStringLiteral("%d"), QString::number(i - 2));
    }
    }
}

QString CProfiles::Name(int i) const {
    if (i < 0 || i >= Count())
        return QString();
    return m_names[i].isEmpty() ? DefaultName(i) : m_names[i];
}

void CProfiles::WriteDefaults(CIniFile& ini) const {
    ini.SetInt(kGeneral, QStringLiteral("num"), 3);
    ini.SetInt(kGeneral, QStringLiteral("cur"), 0);
    CProfile basic;
    CProfile audio;
    // Levels 5 and 6 have no exercise here, so their thresholds repeat 13 and they are worth 0
    // points.
    audio.thresholds = {2, 5, 10, 13, 13, 13};
    audio.exercises = {8, 9, 10, 11, 0, 0};
    const CProfile* defaults[] = {&basic, &audio, &basic};
    for (int i = 1; i <= 3; ++i) {
        defaults[i - 1]->Write(ini, ProfileSection(i));
        ini.SetString(ProfileSection(i), QStringLiteral("name"), QString());
    }
}

CLoadReport CProfiles::Load(const QString& folder, CLevelSet& levelSet) {
    CIniFile ini;
    CLoadReport report;
    if (!ini.LoadLearnerFile(FolderFile(folder, kProfileFile), report)) {
        // What a failed load left behind is dropped; the defaults are then read from memory below,
        // even when saving them fails.
        ini.Clear();
        WriteDefaults(ini);
        if (!ini.Save(FolderFile(folder, kProfileFile))) {
            report.saveFailed = true;
            report.saveFailure = ini.LastFailure();
        }
    }
    ini.Unbind(); // read only from here on

    int num = 0;
    ini.GetInt(kGeneral, QStringLiteral("num"), num);
    num = std::clamp(num, 0, 65535);
    int current = 0;
    ini.GetInt(kGeneral, QStringLiteral("cur"), current);
    // num leaves out profile 0, so 3 stored profiles make a list of 4.
    const int count = num + 1;
    m_profiles.assign(size_t(count), CProfile());
    m_names = QStringList();
    m_names.append(QString());
    for (int i = 1; i < count; ++i) {
        m_profiles[size_t(i)].Read(ini, ProfileSection(i));
        QString name;
        ini.GetString(ProfileSection(i), QStringLiteral("name"), name);
        m_names.append(name);
    }
    // Slot 0 is not in profile.ini and starts as a copy of the first learner profile.
    if (count > 1)
        m_profiles[0] = m_profiles[1];
    m_current = (current >= 0 && current < count) ? current : 0;
    m_applied = -1;
    Apply(m_current, levelSet, true);
    return report;
}

bool CProfiles::Save(const QString& folder) const {
    CIniFile ini;
    ini.SetInt(kGeneral, QStringLiteral("num"), Count() - 1);
    ini.SetInt(kGeneral, QStringLiteral("cur"), m_current);
    for (int i = 1; i < Count(); ++i) {
        const QString section = ProfileSection(i);
        m_profiles[size_t(i)].Write(ini, section);
        // Default names are stored empty so that they follow the interface language.
        const bool defaultName = i <= 2 || m_names[i].isEmpty() || m_names[i] == DefaultName(i);
        ini.SetString(section, QStringLiteral("name"), defaultName ? QString() : m_names[i]);
    }
    const bool saved = ini.Save(FolderFile(folder, kProfileFile));
    if (!saved)
        m_saveFailure = ini.LastFailure();
    ini.Unbind();
    return saved;
}

bool CProfiles::Apply(int i, CLevelSet& levelSet, bool force) {
    if (i < 0 || i >= Count())
        return false;
    // Both indexes must match, because SetCurrentIndex and ReadDictionaryProfile can move the
    // current one without copying values.
    if (i == m_applied && i == m_current && !force)
        return true;
    const CProfile& p = m_profiles[size_t(i)];
    levelSet.wordsInBlock = static_cast<uint32_t>(p.wordsInBlock);
    for (int k = 0; k < CLevelSet::kLevels; ++k) {
        levelSet.thresholds[k] = static_cast<uint8_t>(p.thresholds[k]);
        levelSet.exercises[k] = static_cast<uint8_t>(p.exercises[k]);
    }
    levelSet.pointsCorrect = static_cast<uint8_t>(p.pointsCorrect);
    levelSet.pointsWrong = static_cast<uint8_t>(p.pointsWrong);
    m_current = i;
    m_applied = i;
    return true;
}

QString CProfiles::LevelFilePath(const QString& dictionaryPath) {
    return CDictDatabase::Companion(dictionaryPath, "cfg");
}

void CProfiles::ReadDictionaryProfile(const QString& dictionaryPath, uint8_t levelFlags) {
    if (!(levelFlags & 0x01))
        return;
    CIniFile ini;
    const bool loaded = ini.Load(LevelFilePath(dictionaryPath));
    ini.Unbind();
    bool hasProfile = false;
    if (loaded) {
        int index = 0;
        if (ini.GetInt(kGeneral, QStringLiteral("cprof"), index))
            m_current = (index >= 0 && index < Count()) ? index : 0;
        QString words;
        // The cwb key serves as the sign that the section exists; without it the index just read
        // is overridden and the profile derived.
        hasProfile = ini.GetString(QStringLiteral("Profile"), QStringLiteral("cwb"), words);
        m_profiles[0].Read(ini, QStringLiteral("Profile"));
    }
    if (!hasProfile) {
        m_current = Count() > 1 ? 1 : 0;
        DeriveDictionaryProfile(levelFlags);
    }
    if (m_applied == 0)
        m_applied = -1; // profile 0 changed under the level set
}

void CProfiles::DeriveDictionaryProfile(uint8_t levelFlags) {
    // A copy, not a reference: with a single profile this is slot 0 itself, whose thresholds are
    // overwritten in the loop while LevelPoints still reads them.
    const CProfile basic = m_profiles[Count() > 1 ? 1 : 0];
    CProfile& p = m_profiles[0];
    p.wordsInBlock = basic.wordsInBlock;
    p.pointsCorrect = basic.pointsCorrect;
    p.pointsWrong = basic.pointsWrong;
    int running = 0;
    for (int k = 0; k < CLevelSet::kLevels; ++k) {
        // Level 1 is bit 7 and level 6 is bit 2. With flags 0xC1 and the default basic profile,
        // levels 1 and 2 earn 2 and 3 points, giving thresholds 2, 5, 5, 5, 5, 5 and exercises 1,
        // 2, 0, 0, 0, 0.
        const bool used = levelFlags & (1 << (7 - k));
        int points = 0;
        if (used) {
            points = basic.LevelPoints(k);
            // A used level needs points of its own where the basic profile gives it none: with
            // pointsCorrect 3, levels 1, 2 and 4 get 3 and the others 6.
            if (points == 0)
                points =
                    (k == 0 || k == 1 || k == 3) ? basic.pointsCorrect : 2 * basic.pointsCorrect;
        }
        p.exercises[k] = used ? k + 1 : 0;
        running += points;
        p.thresholds[k] = running;
    }
}

bool CProfiles::SaveDictionaryProfile(const QString& dictionaryPath, uint8_t levelFlags) const {
    if (dictionaryPath.isEmpty() || (m_current != 0 && !(levelFlags & 0x01)))
        return true;
    CIniFile ini;
    ini.Load(LevelFilePath(dictionaryPath)); // other sections and keys are kept
    ini.SetInt(kGeneral, QStringLiteral("cprof"), m_current);
    m_profiles[0].WriteDictionaryOrder(ini, QStringLiteral("Profile"));
    const bool saved = ini.Save();
    if (!saved)
        m_saveFailure = ini.LastFailure();
    ini.Unbind();
    return saved;
}

void CProfiles::Add(const QString& name) {
    m_profiles.push_back(m_profiles[Count() > 1 ? 1 : 0]);
    m_names.append(name);
}

void CProfiles::RemoveLast() {
    if (Count() <= 1)
        return;
    m_profiles.pop_back();
    m_names.removeLast();
    if (m_current >= Count())
        m_current = 1;
    if (m_applied >= Count())
        m_applied = -1;
}

void CProfiles::Replace(const std::vector<CProfile>& profiles) {
    if (profiles.empty())
        return;
    m_profiles = profiles;
    // Names stay with their positions; only the tail is padded or cut to keep both lists equally
    // long.
    while (m_names.size() < Count())
        m_names.append(QString());
    while (m_names.size() > Count())
        m_names.removeLast();
    // Index positions may now hold other values, so the next Apply must copy even for the same
    // index.
    m_applied = -1;
}
