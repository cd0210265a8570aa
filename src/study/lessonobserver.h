#pragma once

struct CFileFailure;

// What the lesson engine asks of the study screen. The view implements it;
// tests use a recording fake.
class CLessonObserver {
public:
    virtual ~CLessonObserver() = default;
    // Before the next record is chosen: hide the answer buttons and edit box,
    // the input panel, stop the countdown, clear the selection.
    virtual void PrepareNextShowing() = 0;
    // Paint the screen of the current lesson state.
    virtual void Redraw() = 0;
    // Show the end-of-block statistics and return once they are closed.
    virtual void ShowBlockStatistics() = 0;
    // Look up the current record's picture; true when there is one.
    virtual bool FindPicture() = 0;
    // A file could not be written: tell the learner with the string table's
    // message messageId (its %s markers take the file and the reason).
    virtual void WriteFailed(const CFileFailure& failure, int messageId) = 0;
};
