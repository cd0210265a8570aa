#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// One section of an INI-style file: keys in the order they were first set or
// read, each with a text value.
class CIniSection {
public:
    const QStringList& Keys() const { return m_keyOrder; }
    bool Has(const QString& key) const { return m_values.contains(key); }
    // True and the value when the key exists; otherwise false and value untouched.
    bool Get(const QString& key, QString& value) const;
    // Replaces the value in place, or adds the key at the end.
    void Set(const QString& key, const QString& value);

private:
    QStringList m_keyOrder;
    QHash<QString, QString> m_values;
};
