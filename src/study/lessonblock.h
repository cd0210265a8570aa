#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// The record indexes of the block being studied. The block was built with some
// entries plus the records learned before (blockLearned); the active entries
// are the first Size() - learned positions, packed at the front in the order
// they were put in.
class CLessonBlock {
public:
    // Sizes the array to words in block.
    void Resize(int capacity) { m_entries.assign(size_t(std::max(capacity, 1)), 0); }
    int Capacity() const { return int(m_entries.size()); }

    // Entries found when the block was built, plus the records learned before.
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    int Found() const { return m_found; }
    void SetFound(int found) { m_found = found; }

    // The entry at a position; 0 outside the array.
    uint32_t Entry(int pos) const;
    void SetEntry(int pos, uint32_t record);
    // Position of a record among the first active entries, -1 when not there.
    int PositionOf(uint32_t record, int active) const;
    // Removes a record from the first active entries; those behind it move one
    // position forward. False when it is not an active entry.
    bool Remove(uint32_t record, int active);

private:
    std::vector<uint32_t> m_entries = std::vector<uint32_t>(10, 0);
    int m_size = 0;
    int m_found = 0;
};
