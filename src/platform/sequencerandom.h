#pragma once

#include "random.h"

#include <cstddef>
#include <vector>

// Test double: returns the given values in turn, starting again after the last.
class CSequenceRandom : public CRandom {
public:
    explicit CSequenceRandom(std::vector<uint32_t> values) : m_values(std::move(values)) {}
    uint32_t Next() override
    {
        if (m_values.empty())
            return 0;
        uint32_t value = m_values[m_pos % m_values.size()];
        ++m_pos;
        return value;
    }
    size_t Drawn() const { return m_pos; }

private:
    std::vector<uint32_t> m_values;
    size_t m_pos = 0;
};
