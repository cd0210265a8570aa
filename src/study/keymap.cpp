/*
 * Turns a Qt key into a column of the key action table and looks up the action there, with row
 * kind - 1.
 */
#include "keymap.h"

#include <Qt>

int CKeyMap::PositionOf(int qtKey, bool mosaic) {
    switch (qtKey) {
    case Qt::Key_F5:
        return Key1;
    case Qt::Key_F6:
        return Key2;
    case Qt::Key_F7:
        return Key3Left;
    case Qt::Key_F8:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key4Ok;
    case Qt::Key_Left:
        return mosaic ? None : Key3Left;
    case Qt::Key_Right:
        return mosaic ? None : Key4Ok;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Down:
        return Down;
    default:
        return None;
    }
}

int CKeyMap::Action(const CStudyPrefs::KeyActionTable& table, int kind, int position) {
    // None (-1) fails this check, so an unmapped key gives action 0.
    if (kind < 1 || kind > CStudyPrefs::kKeyRows || position < Key1 || position > Down)
        return 0;
    return table[size_t(kind - 1)][size_t(position)];
}
