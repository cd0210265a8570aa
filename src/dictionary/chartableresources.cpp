/*
 * Looks a resource up by its number with a scan of the table from the front; the view returned
 * points at the table's own bytes.
 */
#include "chartableresources.h"

#include "chartabledata.h"

#include <algorithm>

QByteArrayView CCharTableResources::Find(int id)
{
    const CharTableEntry* begin = kCharTableEntries;
    const CharTableEntry* end = kCharTableEntries + kCharTableEntryCount;
    const CharTableEntry* it =
        std::find_if(begin, end, [id](const CharTableEntry& e) { return e.id == id; });
    if (it == end)
        return QByteArrayView();
    return QByteArrayView(reinterpret_cast<const char*>(it->data), it->size);
}
