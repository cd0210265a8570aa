#pragma once

// Progress of a long operation over many records, with a way to cancel it.
// The desktop program shows the progress window; the command-line tool and
// tests pass their own or none.
class CProgress {
public:
    virtual ~CProgress() = default;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetPos(int pos) = 0;
    // Moves the position by delta.
    virtual void OffsetPos(int delta) = 0;
    // True once the user asked to stop; the request is seen once.
    virtual bool Cancelled() = 0;
    // The operation cannot be cancelled.
    virtual void HideCancel() = 0;
};
