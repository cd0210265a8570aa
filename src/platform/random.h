#pragma once

#include <cstdint>

// Pseudo-random numbers in 0..0x7FFF, as the C runtime's rand() gives them.
// Tests use CSequenceRandom for a fixed sequence.
class CRandom {
public:
    virtual ~CRandom() = default;
    virtual uint32_t Next() = 0;
};

class CSystemRandom : public CRandom {
public:
    uint32_t Next() override;
};
