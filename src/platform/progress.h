#pragma once

// Progress of a long operation over many records, with a way to cancel it.
// The desktop program shows the progress window; the command-line tool and
// tests pass their own or none.
class CProgress {
public:
    virtual ~CProgress() = default;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetPos(int pos) = 0;
    // True once the user asked to stop.
    virtual bool Cancelled() = 0;
};
