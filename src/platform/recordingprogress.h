/*
 * Funnels both ways of moving the position through SetPos, so the recorded list holds absolute
 * positions, and compares the current one with the cancel limit whenever Cancelled is polled.
 */
#pragma once

#include "progress.h"

#include <vector>

// Test double: remembers the positions shown and asks to cancel once the
// position reaches cancelAt (never when it is negative).
class CRecordingProgress : public CProgress {
public:
    explicit CRecordingProgress(int cancelAt = -1) : m_cancelAt(cancelAt) {}

    void SetRange(int low, int high) override
    {
        m_low = low;
        m_high = high;
    }
    void SetPos(int pos) override
    {
        m_pos = pos;
        m_positions.push_back(pos);
    }
    // From position 5 a delta of 3 records 8, not 3.
    void OffsetPos(int delta) override { SetPos(m_pos + delta); }
    bool Cancelled() override
    {
        ++m_polls;
        // Uses >= because a step may jump past cancelAt; m_cancelSeen then keeps later polls
        // false, though they are still counted.
        if (m_cancelAt >= 0 && m_pos >= m_cancelAt && !m_cancelSeen) {
            m_cancelSeen = true;
            return true;
        }
        return false;
    }
    void HideCancel() override { m_cancelHidden = true; }

    int Low() const { return m_low; }
    int High() const { return m_high; }
    int Pos() const { return m_pos; }
    int Polls() const { return m_polls; }
    bool CancelHidden() const { return m_cancelHidden; }
    const std::vector<int>& Positions() const { return m_positions; }

private:
    int m_cancelAt;
    bool m_cancelSeen = false;
    bool m_cancelHidden = false;
    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_polls = 0;
    std::vector<int> m_positions;
};
