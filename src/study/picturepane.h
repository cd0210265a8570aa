#pragma once

#include "picturelookupstate.h"

#include <QImage>
#include <QString>

class CDictDatabase;
class CFieldLanguage;
class QPainter;
class QRect;

// The picture of the record on the study screen: looked up in the
// dictionary's picture pack when a record is chosen, read and decoded when it
// is first drawn (then kept for the repaints of the showing), and drawn into
// its part of the screen.
class CPicturePane {
public:
    // Why a picture that was found cannot be drawn.
    enum class Problem { None, Unreadable, Damaged, TooLarge, Memory };

    // Looks up the picture of the current record's word (state is the
    // document's lookup state); forgets the picture drawn before.
    bool Find(const CDictDatabase& db, const CFieldLanguage& wordLanguage,
              CPictureLookupState& state);
    // Draws the picture found into area: stretched (keeping its proportions)
    // or at its own size, clipped to the area. A picture that cannot be read or
    // decoded leaves the area blank; Problem() says why, once per picture.
    void Paint(QPainter& painter, const QRect& area, const CPictureLookupState& state, bool stretch,
               bool closingLine);
    // The problem of the last picture drawn, reported once: later calls for
    // the same picture give None.
    Problem TakeProblem();
    const QString& PackPath() const { return m_packPath; }
    // The decoded picture (null before the first paint or on a problem).
    const QImage& Image() const { return m_image; }

private:
    void Load(const CPictureLookupState& state);

    QString m_packPath;
    QImage m_image;
    bool m_loaded = false;
    Problem m_problem = Problem::None;
};
