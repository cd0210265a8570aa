/*
 * Stores text values by key in a hash and keeps a separate list of keys, since the hash itself has
 * no order.
 */
#include "inisection.h"

bool CIniSection::Get(const QString& key, QString& value) const {
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return false;
    value = it.value();
    return true;
}

void CIniSection::Set(const QString& key, const QString& value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        it.value() = value;
        return;
    }
    m_keyOrder.append(key);
    m_values.insert(key, value);
}
