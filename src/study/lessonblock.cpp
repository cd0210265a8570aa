#include "lessonblock.h"

uint32_t CLessonBlock::Entry(int pos) const {
    return (pos >= 0 && pos < Capacity()) ? m_entries[size_t(pos)] : 0;
}

void CLessonBlock::SetEntry(int pos, uint32_t record) {
    if (pos >= 0 && pos < Capacity())
        m_entries[size_t(pos)] = record;
}

int CLessonBlock::PositionOf(uint32_t record, int active) const {
    active = std::min(active, Capacity());
    for (int pos = 0; pos < active; ++pos) {
        if (m_entries[size_t(pos)] == record)
            return pos;
    }
    return -1;
}

bool CLessonBlock::Remove(uint32_t record, int active) {
    const int pos = PositionOf(record, active);
    if (pos < 0)
        return false;
    // Entries up to the end of the block move forward; the last slot keeps its
    // value, so a finished block still names its last record at position 0.
    const int end = std::min(m_size, Capacity());
    for (int j = pos; j + 1 < end; ++j)
        m_entries[size_t(j)] = m_entries[size_t(j + 1)];
    return true;
}
