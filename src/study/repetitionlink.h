#pragma once

// What the lesson engine needs from the repetition schedule. With none
// attached nothing is scheduled and repetition mode never starts.
class CRepetitionLink {
public:
    virtual ~CRepetitionLink() = default;
    // Learned records are handed to the schedule.
    virtual bool Enabled() const = 0;
    virtual bool IsRepetitionMode() const = 0;
    // Schedules a record that has just been learned.
    virtual void Schedule(int record) = 0;
    // The profile index of the record's repetition stage, -1 when there is none.
    virtual int StageProfile(int record) = 0;
    // The record's repetition stage (1..7).
    virtual int Stage(int record) = 0;
    // Sets the three fields' character tables from the record's schedule entry.
    virtual void ApplyRecordLanguages(int record) = 0;
    // Removes a record from the repetition list ("Not to study this word").
    virtual void Drop(int record) = 0;
    // Leaves repetition mode and returns to the dictionary studied before.
    virtual void EndRepetition() = 0;
    // Nothing is left to study in repetition mode (the screen says so): the
    // learner may be asked whether to go back to the lesson.
    virtual void RepeatedAll() = 0;
};
