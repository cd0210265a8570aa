#pragma once

#include <QByteArrayView>

// The built-in character table and keyboard layout resources, by number, in
// their binary forms:
//  - table overlay (and plane-2 overlay): low code, high code, then
//    (high - low + 1) UTF-16 little-endian units;
//  - keyboard layout: a flags byte, then either 48 key codes (bit 7 clear) or
//    pairs of key index and key code (bit 7 set).
class CCharTableResources {
public:
    // The resource's bytes; a null view when no resource has that number.
    static QByteArrayView Find(int id);
};
