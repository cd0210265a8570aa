/*
 * Draws from Qt's global generator; the bound 0x8000 itself is excluded.
 */
#include "random.h"

#include <QRandomGenerator>

uint32_t CSystemRandom::Next()
{
    return QRandomGenerator::global()->bounded(0x8000u);
}
