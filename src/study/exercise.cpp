/*
 * Shared services of the exercises: captions, the default tap target, the storing of an answer and
 * the layout of the two writing buttons, all reached through the host.
 */
#include "exercise.h"

#include "exercisehost.h"
#include "stringtable.h"
#include "zkdoc.h"

#include <QPushButton>
#include <QWidget>

void CExercise::SetCaption(QPushButton* button, int stringId) const {
    const QString text = m_host.Doc().strings().Text(stringId);
    if (button->text() != text)
        button->setText(text);
}

int CExercise::TargetAt(const QPoint& point) const {
    const QWidget* window = const_cast<CExerciseHost&>(m_host).Window();
    // The whole window is one target, number 0; without a window no point hits anything.
    return window && window->rect().contains(point) ? 0 : -1;
}

bool CExercise::StoreAnswer(Count count) {
    CLessonEngine& engine = m_host.Doc().engine;
    if (!engine.StorePoints())
        return false;
    // Count::None stores the points but leaves the statistics alone.
    if (count != Count::None)
        engine.CountAnswer(count == Count::Right);
    return true;
}

bool CExercise::PlaceAnswerAndCompare() const {
    QPushButton* answer = m_host.Button(CExerciseHost::Answer);
    QPushButton* compare = m_host.Button(CExerciseHost::Forgot);
    if (!answer || !compare || !answer->parentWidget())
        return false;
    SetCaption(answer, kAnswerCaption);
    SetCaption(compare, kCompareCaption);
    // "Answer" stays at the bottom left, "Compare" goes to the bottom right.
    const QRect left = answer->geometry();
    const int width = answer->parentWidget()->width();
    // The right margin mirrors the left: with a parent 400 wide and "Answer" at x 10 and 100 wide,
    // "Compare" starts at 400 - 100 - 10 = 290.
    const QRect right(width - left.width() - left.left(), left.top(), left.width(), left.height());
    if (compare->geometry() != right)
        compare->setGeometry(right);
    return true;
}
