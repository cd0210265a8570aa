#pragma once

#include "filefailure.h"
#include "profile.h"

#include <QString>
#include <QStringList>
#include <vector>

class CLevelSet;
class CStringTable;

// The learner's profiles: profile 0 belongs to the open dictionary (kept in its
// level file), profiles 1 and up to the learner (kept in profile.ini). One is
// current; applying it copies its values into the level set in effect.
class CProfiles {
public:
    static constexpr int kDictionaryProfileName = 65075;
    static constexpr int kBasicProfileName = 65076;
    static constexpr int kAudioProfileName = 65077;
    static constexpr int kNumberedProfileName = 65088; // "Profile - %d"

    explicit CProfiles(const CStringTable& strings);

    // Reads profile.ini from folder, writing the stored defaults first when it
    // cannot be loaded, and applies the current profile to levelSet. A file
    // that exists but cannot be read is kept as "profile.ini.bad" first. The
    // report tells what the learner is to be told.
    CLoadReport Load(const QString& folder, CLevelSet& levelSet);
    // Writes profile.ini into folder. False when it could not be written
    // (SaveFailure says why).
    bool Save(const QString& folder) const;

    // Copies profile i into levelSet and makes it current. False for an index
    // beyond the list. Applying the profile whose values are already in effect
    // again does nothing, unless force is set (after the profiles were edited).
    bool Apply(int i, CLevelSet& levelSet, bool force = false);

    // Reads the open dictionary's own profile (when levelFlags bit 0 is set) from
    // its level file into profile 0 and makes the stored index current; derives
    // it from the basic profile and levelFlags when the file has none.
    void ReadDictionaryProfile(const QString& dictionaryPath, uint8_t levelFlags);
    // Writes the current index and profile 0 into the dictionary's level file
    // when profile 0 is current or the dictionary has a profile of its own.
    // False when it could not be written (SaveFailure says why).
    bool SaveDictionaryProfile(const QString& dictionaryPath, uint8_t levelFlags) const;
    // The file and reason of the last failed save.
    const CFileFailure& SaveFailure() const { return m_saveFailure; }
    static QString LevelFilePath(const QString& dictionaryPath);

    int Count() const { return int(m_profiles.size()); }
    int CurrentIndex() const { return m_current; }
    void SetCurrentIndex(int index) { m_current = index; }
    CProfile& Profile(int i) { return m_profiles[size_t(i)]; }
    const CProfile& Profile(int i) const { return m_profiles[size_t(i)]; }
    // The name shown: the stored one, or the default name in the interface language.
    QString Name(int i) const;
    QString DefaultName(int i) const;
    // The stored name; empty for the default name.
    const QString& StoredName(int i) const { return m_names[i]; }
    void SetName(int i, const QString& name) { m_names[i] = name; }

    // Appends a copy of profile 1 with the given name.
    void Add(const QString& name);
    // Removes the last profile; the current index falls back to 1 when it is no
    // longer in the list.
    void RemoveLast();
    // Replaces the whole list (the Levels dialog's working copies).
    void Replace(const std::vector<CProfile>& profiles);
    const std::vector<CProfile>& All() const { return m_profiles; }

private:
    void WriteDefaults(class CIniFile& ini) const;
    void DeriveDictionaryProfile(uint8_t levelFlags);

    const CStringTable& m_strings;
    std::vector<CProfile> m_profiles;
    QStringList m_names;
    int m_current = 0;
    int m_applied = -1; // the profile whose values are in the level set, -1 none
    mutable CFileFailure m_saveFailure;
};
