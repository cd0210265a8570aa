#!/usr/bin/env python3
"""Generates src/dictionary/chartabledata.cpp: the character table overlays and
keyboard layouts of the 28 field languages (tables and virtual keyboard pages),
as compiled-in resources in the binary forms of chartableresources.h.

Usage:
    generate.py            write the file
    generate.py --check    exit 1 when the file on disk differs from the output

Standard library only. The Windows code pages come from Python's own codecs;
where a code page leaves a byte undefined, the program's own rules for that
overlay decide (they follow the Windows "best fit" behaviour, not Python's).

Keyboard layouts are written below as Unicode strings of 48 characters, in the
key positions of the built-in US layout (fieldlanguage.cpp kUsNormal):

    keys  0..13  ` 1 2 3 4 5 6 7 8 9 0 - = \\   (13, the backslash, is never shown)
    keys 14..25  q w e r t y u i o p [ ]
    keys 26..36  a s d f g h j k l ; '
    keys 37..46  z x c v b n m , . /
    key  47      space

Each string is written row by row (implicit concatenation) and is encoded at
generation time through the table of the language the layout belongs to (base
table plus that language's overlays); a character the table cannot represent is
an error, so every key holds a character its language can store.
"""

import codecs
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.normpath(os.path.join(HERE, "..", "..", "src", "dictionary", "chartabledata.cpp"))

# --------------------------------------------------------------------------
# Table overlays
# --------------------------------------------------------------------------


def code_page(name, low, high, undefined, expected_undefined):
    """Units of code page `name` for low..high. `undefined(b)` gives the unit of a
    byte the codec leaves undefined; the set of such bytes must be exactly
    `expected_undefined` (guards against a codec that changed)."""
    decoder = codecs.getdecoder(name)
    units = []
    missing = []
    for b in range(low, high + 1):
        try:
            text, _ = decoder(bytes([b]))
            assert len(text) == 1, (name, b)
            units.append(ord(text))
        except UnicodeDecodeError:
            missing.append(b)
            units.append(undefined(b))
    assert missing == sorted(expected_undefined), (name, [hex(b) for b in missing])
    return units


def own_number(b):
    return b


def zero(b):
    return 0


def cp1257_undefined(b):
    return {0xA1: 0xF8FC, 0xA5: 0xF8FD}.get(b, 0x0080 + (b - 0x80))


def cp1253_undefined(b):
    return {0xAA: 0xF8F9, 0xD2: 0xF8FA, 0xFF: 0xF8FB}.get(b, 0x0080 + (b - 0x80))


def cp1254_undefined(b):
    return 0x0081 if b == 0x81 else 0


# Phonetic symbols, plane 1 for 0x41..0x78.
PHONETIC_UPPER = [
    0x028C, 0x0042, 0x02A7, 0x00F0, 0x025C, 0x025B, 0x02A4,  # A..G
    0x0075, 0x0131, 0x0131, 0x004B, 0x0254, 0x004D, 0x014B,  # H..N
    0x0050, 0x0254, 0x0251, 0x0251, 0x0283, 0x03B8, 0x0055,  # O..U
    0x03C5, 0x0259, 0x0058, 0x0059, 0x0292,  # V..Z
]


def phonetic_plane1():
    units = list(PHONETIC_UPPER)
    units += list(range(0x5B, 0x61))  # [ \ ] ^ _ ` unchanged
    for b in range(0x61, 0x79):  # a..x
        units.append({0x69: 0x0131, 0x71: 0x0259, 0x78: 0x00E6}.get(b, b))
    assert len(units) == 0x78 - 0x41 + 1
    return units


def phonetic_plane2():
    return [0x003A if b in b"HJLRW" else 0 for b in range(0x41, 0x58)]


KAZAKH = [
    0x04D9, 0x0456, 0x04A3, 0x0493, 0x04AF, 0x04B1, 0x049B, 0x04E9, 0x04BB,
    0x04D8, 0x0406, 0x04A2, 0x0492, 0x04AE, 0x04B0, 0x049A, 0x04E8, 0x04BA,
]

# id -> (description, low, high, units)
OVERLAYS = {
    202: ("windows-1251 (Cyrillic)", 0xA8, 0xFF,
          code_page("cp1251", 0xA8, 0xFF, zero, [])),
    204: ("phonetic symbols, plane 1", 0x41, 0x78, phonetic_plane1()),
    205: ("phonetic symbols, plane 2", 0x41, 0x57, phonetic_plane2()),
    206: ("windows-1250 (Central European)", 0x80, 0xFF,
          code_page("cp1250", 0x80, 0xFF, own_number, [0x81, 0x83, 0x88, 0x90, 0x98])),
    207: ("windows-1257 (Baltic)", 0x80, 0xFF,
          code_page("cp1257", 0x80, 0xFF, cp1257_undefined,
                    [0x81, 0x83, 0x88, 0x8A, 0x8C, 0x90, 0x98, 0x9A, 0x9C, 0x9F, 0xA1, 0xA5])),
    216: ("windows-1253 (Greek)", 0x80, 0xFF,
          code_page("cp1253", 0x80, 0xFF, cp1253_undefined,
                    [0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98, 0x9A, 0x9C, 0x9D,
                     0x9E, 0x9F, 0xAA, 0xD2, 0xFF])),
    217: ("windows-1255 (Hebrew)", 0x80, 0xFF,
          code_page("cp1255", 0x80, 0xFF, zero,
                    [0x81, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F,
                     0xCA, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xFB, 0xFC, 0xFF])),
    248: ("windows-1256 (Arabic)", 0x80, 0xFF,
          code_page("cp1256", 0x80, 0xFF, zero, [])),
    256: ("windows-1254 (Turkish)", 0x80, 0xFF,
          code_page("cp1254", 0x80, 0xFF, cp1254_undefined,
                    [0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E])),
    261: ("Kazakh letters", 0x91, 0xA2, KAZAKH),
}

for _id, (_desc, _low, _high, _units) in OVERLAYS.items():
    assert len(_units) == _high - _low + 1, _id

# --------------------------------------------------------------------------
# The tables of the languages, for encoding the layouts
# --------------------------------------------------------------------------


def base_table():
    plane1 = list(range(256))
    plane1[0x80] = 0x20AC
    plane1[0x8C] = 0x0152
    plane1[0x9C] = 0x0153
    plane1[0x91] = 0x2018
    plane1[0x92] = 0x2019
    return plane1


def language_table(overlays):
    plane1 = base_table()
    for overlay in overlays:
        _, low, high, units = OVERLAYS[overlay]
        plane1[low:high + 1] = units
    return plane1


# Plane-1 overlays of each language whose layouts are generated (the rows of
# fieldlanguage.cpp).
TABLES = {
    "English": [],
    "Russian": [202],
    "German": [],
    "Latvian": [207],
    "Spanish": [],
    "Finnish": [],
    "French": [],
    "Bulgarian": [202],
    "Czech": [206],
    "Danish": [],
    "Dutch": [],
    "Estonian": [207],
    "Faeroese": [],
    "Greek": [216],
    "Hebrew": [217],
    "Hungarian": [206],
    "Italian": [],
    "Norwegian": [],
    "Polish": [206],
    "Swedish": [],
    "Arabic": [248],
    "Ukrainian": [202],
    "Turkish": [256],
    "Kazakh": [202, 261],
    "Lithuanian": [207],
    "Croatian": [206],
}

# --------------------------------------------------------------------------
# Keyboard layouts
# --------------------------------------------------------------------------

NORMAL = 0x00
SHIFTED = 0x03
ACCENT = 0x04
ACCENT_SHIFTED = 0x07
SPARSE = 0x80  # resource form: (key, code) pairs; the slot and the next are cleared

# In second-character layouts this marks a key without a second character; such
# keys are left out of the (sparse) resource and read as code 0.
NO_SECOND = "\u2205"

# Arabic marks, written as escapes because they combine with what stands before.
FATHATAN = "\u064B"
DAMMATAN = "\u064C"
KASRATAN = "\u064D"
FATHA = "\u064E"
DAMMA = "\u064F"
KASRA = "\u0650"
SHADDA = "\u0651"
SUKUN = "\u0652"

# id -> (language, flags, description, 48 characters)
LAYOUTS = {
    # Accent pages of every Latin-script language but Turkish: common accented
    # letters, in the base table (the bytes read through each language's own
    # table, so Central European and Baltic fields see their letters there).
    218: ("English", ACCENT, "accent page",
          "àáâãäåæçèéêë€\\" "ìíîïñòóôõöøœ" "ùúûüýÿßðþ¿¡" "«»‘’£¥¢§°µ" " "),
    219: ("English", ACCENT_SHIFTED, "accent page, shifted (capitals)",
          "ÀÁÂÃÄÅÆÇÈÉÊË€|" "ÌÍÎÏÑÒÓÔÕÖØŒ" "ÙÚÛÜÝÿßÐÞ¿¡" "«»‘’£¥¢§°µ" " "),
    # Russian ЙЦУКЕН.
    200: ("Russian", NORMAL, "Russian",
          "ё1234567890-=\\" "йцукенгшщзхъ" "фывапролджэ" "ячсмитьбю." " "),
    201: ("Russian", SHIFTED, "Russian, shifted",
          "Ё!\"№;%:?*()_+/" "ЙЦУКЕНГШЩЗХЪ" "ФЫВАПРОЛДЖЭ" "ЯЧСМИТЬБЮ," " "),
    # German QWERTZ; dead keys give their spacing accents.
    208: ("German", NORMAL, "German",
          "^1234567890ß´#" "qwertzuiopü+" "asdfghjklöä" "yxcvbnm,.-" " "),
    209: ("German", SHIFTED, "German, shifted",
          "°!\"§$%&/()=?`'" "QWERTZUIOPÜ*" "ASDFGHJKLÖÄ" "YXCVBNM;:_" " "),
    # Spanish.
    210: ("Spanish", NORMAL, "Spanish",
          "º1234567890'¡ç" "qwertyuiop`+" "asdfghjklñ´" "zxcvbnm,.-" " "),
    211: ("Spanish", SHIFTED, "Spanish, shifted",
          "ª!\"·$%&/()=?¿Ç" "QWERTYUIOP^*" "ASDFGHJKLÑ¨" "ZXCVBNM;:_" " "),
    # Latvian (ŪGJRMV). ģ and ķ, typed there with the dead key, take the key
    # left of 1 and the dead key's place.
    212: ("Latvian", NORMAL, "Latvian",
          "ģ1234567890-f\\" "ūgjrmvnzēčžh" "šusildatecķ" "ņbīkpoā,.ļ" " "),
    213: ("Latvian", SHIFTED, "Latvian, shifted",
          "Ģ!@#$%^&*()_F|" "ŪGJRMVNZĒČŽH" "ŠUSILDATECĶ" "ŅBĪKPOĀ;:Ļ" " "),
    # Finnish (and Swedish).
    214: ("Finnish", NORMAL, "Finnish",
          "§1234567890+´'" "qwertyuiopå¨" "asdfghjklöä" "zxcvbnm,.-" " "),
    215: ("Finnish", SHIFTED, "Finnish, shifted",
          "½!\"#¤%&/()=?`*" "QWERTYUIOPÅ^" "ASDFGHJKLÖÄ" "ZXCVBNM;:_" " "),
    # French AZERTY. The key left of 1 has no shifted character; it keeps ².
    220: ("French", NORMAL, "French",
          "²&é\"'(-è_çà)=*" "azertyuiop^$" "qsdfghjklmù" "wxcvbn,;:!" " "),
    221: ("French", SHIFTED, "French, shifted",
          "²1234567890°+µ" "AZERTYUIOP¨£" "QSDFGHJKLM%" "WXCVBN?./§" " "),
    # Bulgarian (BDS typewriter). „ “ and – are not in this table (the Cyrillic
    # overlay starts at 0xA8): " and - stand for them; ѝ gives way to Ь.
    222: ("Bulgarian", NORMAL, "Bulgarian",
          "(1234567890-.\"" ",уеишщксдзц;" "ьяаожгтнвмч" "юйъэфхпрлб" " "),
    223: ("Bulgarian", SHIFTED, "Bulgarian, shifted",
          ")!?+\"%=:/-№$€\"" "ыУЕИШЩКСДЗЦ§" "ЬЯАОЖГТНВМЧ" "ЮЙЪЭФХПРЛБ" " "),
    # Czech QWERTZ.
    224: ("Czech", NORMAL, "Czech",
          ";+ěščřžýáíé=´¨" "qwertzuiopú)" "asdfghjklů§" "yxcvbnm,.-" " "),
    225: ("Czech", SHIFTED, "Czech, shifted",
          "°1234567890%ˇ'" "QWERTZUIOP/(" "ASDFGHJKL\"!" "YXCVBNM?:_" " "),
    # Danish.
    226: ("Danish", NORMAL, "Danish",
          "½1234567890+´'" "qwertyuiopå¨" "asdfghjklæø" "zxcvbnm,.-" " "),
    227: ("Danish", SHIFTED, "Danish, shifted",
          "§!\"#¤%&/()=?`*" "QWERTYUIOPÅ^" "ASDFGHJKLÆØ" "ZXCVBNM;:_" " "),
    # Dutch.
    228: ("Dutch", NORMAL, "Dutch",
          "@1234567890/°<" "qwertyuiop¨*" "asdfghjkl+´" "zxcvbnm,.-" " "),
    229: ("Dutch", SHIFTED, "Dutch, shifted",
          "§!\"#$%&_()'?~>" "QWERTYUIOP^|" "ASDFGHJKL±`" "ZXCVBNM;:=" " "),
    # Estonian.
    230: ("Estonian", NORMAL, "Estonian",
          "ˇ1234567890+´'" "qwertyuiopüõ" "asdfghjklöä" "zxcvbnm,.-" " "),
    231: ("Estonian", SHIFTED, "Estonian, shifted",
          "~!\"#¤%&/()=?`*" "QWERTYUIOPÜÕ" "ASDFGHJKLÖÄ" "ZXCVBNM;:_" " "),
    # Faeroese.
    232: ("Faeroese", NORMAL, "Faeroese",
          "½1234567890+´'" "qwertyuiopåð" "asdfghjklæø" "zxcvbnm,.-" " "),
    233: ("Faeroese", SHIFTED, "Faeroese, shifted",
          "§!\"#¤%&/()=?`*" "QWERTYUIOPÅÐ" "ASDFGHJKLÆØ" "ZXCVBNM;:_" " "),
    # Greek; the dead keys give the spacing tonos, dialytika tonos and dialytika.
    234: ("Greek", NORMAL, "Greek",
          "`1234567890-=\\" ";ςερτυθιοπ[]" "ασδφγηξκλ΄'" "ζχψωβνμ,./" " "),
    235: ("Greek", SHIFTED, "Greek, shifted",
          "~!@#$%^&*()_+|" ":΅ΕΡΤΥΘΙΟΠ{}" "ΑΣΔΦΓΗΞΚΛ¨\"" "ΖΧΨΩΒΝΜ<>?" " "),
    # Hebrew; the shifted layout gives Latin capitals and mirrored brackets.
    236: ("Hebrew", NORMAL, "Hebrew",
          ";1234567890-=\\" "/'קראטוןםפ][" "שדגכעיחלךף," "זסבהנמצתץ." " "),
    237: ("Hebrew", SHIFTED, "Hebrew, shifted",
          "~!@#$%^&*)(_+|" "QWERTYUIOP}{" "ASDFGHJKL:\"" "ZXCVBNM><?" " "),
    # Hebrew second characters (slot 6): the top row carries a space, which the
    # keyboard does not insert.
    253: ("Hebrew", SPARSE | NORMAL, "Hebrew, second characters",
          " " * 12 + NO_SECOND * 36),
    # Hungarian. í (on the key left of Y, which this keyboard lacks) takes the
    # place of 0, left of 1; ű stays on the backslash key.
    238: ("Hungarian", NORMAL, "Hungarian",
          "í123456789öüóű" "qwertzuiopőú" "asdfghjkléá" "yxcvbnm,.-" " "),
    239: ("Hungarian", SHIFTED, "Hungarian, shifted",
          "Í'\"+!%/=()ÖÜÓŰ" "QWERTZUIOPŐÚ" "ASDFGHJKLÉÁ" "YXCVBNM?:_" " "),
    # Italian; ù moves from the backslash key to the key left of 1.
    240: ("Italian", NORMAL, "Italian",
          "ù1234567890'ì\\" "qwertyuiopè+" "asdfghjklòà" "zxcvbnm,.-" " "),
    241: ("Italian", SHIFTED, "Italian, shifted",
          "§!\"£$%&/()=?^|" "QWERTYUIOPé*" "ASDFGHJKLç°" "ZXCVBNM;:_" " "),
    # Norwegian.
    242: ("Norwegian", NORMAL, "Norwegian",
          "|1234567890+\\'" "qwertyuiopå¨" "asdfghjkløæ" "zxcvbnm,.-" " "),
    243: ("Norwegian", SHIFTED, "Norwegian, shifted",
          "§!\"#¤%&/()=?`*" "QWERTYUIOPÅ^" "ASDFGHJKLØÆ" "ZXCVBNM;:_" " "),
    # Polish (214) QWERTZ with its typewriter pairs ż/ń ś/ć ł/Ł ą/ę ó/ź; the ó/ź
    # key moves from the backslash key to the key left of 1 (its dead key).
    244: ("Polish", NORMAL, "Polish",
          "ó1234567890+'ó" "qwertzuiopżś" "asdfghjklłą" "yxcvbnm,.-" " "),
    245: ("Polish", SHIFTED, "Polish, shifted",
          "ź!\"#$%&/()=?*ź" "QWERTZUIOPńć" "ASDFGHJKLŁę" "YXCVBNM;:_" " "),
    # Swedish.
    246: ("Swedish", NORMAL, "Swedish",
          "§1234567890+´'" "qwertyuiopå¨" "asdfghjklöä" "zxcvbnm,.-" " "),
    247: ("Swedish", SHIFTED, "Swedish, shifted",
          "½!\"#¤%&/()=?`*" "QWERTYUIOPÅ^" "ASDFGHJKLÖÄ" "ZXCVBNM;:_" " "),
    # Arabic (101). The lam-alef keys hold lam; their alef is the second
    # character in layouts 251 and 252.
    249: ("Arabic", NORMAL, "Arabic",
          "ذ1234567890-=\\" "ضصثقفغعهخحجد" "شسيبلاتنمكط" "ئءؤرلىةوزظ" " "),
    250: ("Arabic", SHIFTED, "Arabic, shifted",
          SHADDA + "!@#$%^&*)(_+|"
          + FATHA + FATHATAN + DAMMA + DAMMATAN + "لإ‘÷×؛<>"
          + KASRA + KASRATAN + "][لأـ،/:\""
          + "~" + SUKUN + "}{لآ’,.؟" + " "),
    # Arabic second characters: slot 6 (national layout) and slot 7 (shifted).
    251: ("Arabic", SPARSE | NORMAL, "Arabic, second characters",
          NO_SECOND * 41 + "ا" + NO_SECOND * 6),
    252: ("Arabic", SPARSE | SHIFTED, "Arabic, second characters, shifted",
          NO_SECOND * 18 + "إ" + NO_SECOND * 11 + "أ" + NO_SECOND * 10 + "آ" + NO_SECOND * 6),
    # Ukrainian. ґ leaves the backslash key for the = key; Ґ is not in the table
    # (0xA5 lies below the Cyrillic overlay), Г stands for it.
    254: ("Ukrainian", NORMAL, "Ukrainian",
          "'1234567890-ґґ" "йцукенгшщзхї" "фівапролджє" "ячсмитьбю." " "),
    255: ("Ukrainian", SHIFTED, "Ukrainian, shifted",
          "’!\"№;%:?*()_ГГ" "ЙЦУКЕНГШЩЗХЇ" "ФІВАПРОЛДЖЄ" "ЯЧСМИТЬБЮ," " "),
    # Turkish Q. The comma key (the backslash key) changes places with the key
    # left of 1 (" and é), so that , and ; are on the keyboard.
    257: ("Turkish", NORMAL, "Turkish Q",
          ",1234567890*-\"" "qwertyuıopğü" "asdfghjklşi" "zxcvbnmöç." " "),
    258: ("Turkish", SHIFTED, "Turkish Q, shifted",
          ";!'^+%&/()=?_é" "QWERTYUIOPĞÜ" "ASDFGHJKLŞİ" "ZXCVBNMÖÇ:" " "),
    # Turkish accent pages (windows-1254).
    259: ("Turkish", ACCENT, "Turkish accent page",
          "àáâãäåæçèéêë€\\" "ìíîïñòóôõöøœ" "ùúûüÿßğış¿¡" "«»‘’£¥¢§°…" " "),
    260: ("Turkish", ACCENT_SHIFTED, "Turkish accent page, shifted (capitals)",
          "ÀÁÂÃÄÅÆÇÈÉÊË€|" "ÌÍÎÏÑÒÓÔÕÖØŒ" "ÙÚÛÜŸßĞIŞ¿¡" "«»‘’£¥¢§°…" " "),
    # Kazakh.
    262: ("Kazakh", NORMAL, "Kazakh",
          "(\"әіңғ,.үұқөһ\\" "йцукенгшщзхъ" "фывапролджэ" "ячсмитьбю№" " "),
    263: ("Kazakh", SHIFTED, "Kazakh, shifted",
          ")!ӘІҢҒ;:ҮҰҚӨҺ/" "ЙЦУКЕНГШЩЗХЪ" "ФЫВАПРОЛДЖЭ" "ЯЧСМИТЬБЮ?" " "),
    # Lithuanian; digits only on the US page.
    264: ("Lithuanian", NORMAL, "Lithuanian",
          "`ąčęėįšųū„“-ž\\" "qwertyuiop[]" "asdfghjkl;'" "zxcvbnm,./" " "),
    265: ("Lithuanian", SHIFTED, "Lithuanian, shifted",
          "~ĄČĘĖĮŠŲŪ()_Ž|" "QWERTYUIOP{}" "ASDFGHJKL:\"" "ZXCVBNM<>?" " "),
    # Croatian QWERTZ; ž moves from the backslash key to the key left of 1
    # (its dead cedilla).
    266: ("Croatian", NORMAL, "Croatian",
          "ž1234567890'+ž" "qwertzuiopšđ" "asdfghjklčć" "yxcvbnm,.-" " "),
    267: ("Croatian", SHIFTED, "Croatian, shifted",
          "Ž!\"#$%&/()=?*Ž" "QWERTZUIOPŠĐ" "ASDFGHJKLČĆ" "YXCVBNM;:_" " "),
}

KEYS = 48


def encode_key(table, ch, layout_id, key):
    """The byte of character ch in a language table: of several bytes with that
    unit, the highest (the one UTF-16-to-bytes conversion picks inside a text)."""
    matches = [b for b in range(1, 256) if table[b] == ord(ch)]
    if not matches:
        raise SystemExit("layout %d key %d: %r (U+%04X) is not in the table"
                         % (layout_id, key, ch, ord(ch)))
    return matches[-1]


def layout_bytes(layout_id):
    language, flags, _, keys = LAYOUTS[layout_id]
    assert len(keys) == KEYS, (layout_id, len(keys))
    table = language_table(TABLES[language])
    if flags & SPARSE:
        data = [flags]
        for k, ch in enumerate(keys):
            if ch != NO_SECOND:
                data += [k, encode_key(table, ch, layout_id, k)]
        return data
    assert NO_SECOND not in keys, layout_id
    assert keys[47] == " ", layout_id
    return [flags] + [encode_key(table, ch, layout_id, k) for k, ch in enumerate(keys)]


def overlay_bytes(overlay_id):
    _, low, high, units = OVERLAYS[overlay_id]
    data = [low, high]
    for u in units:
        data += [u & 0xFF, u >> 8]
    return data


# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------


def array_lines(data, per_line=16):
    for i in range(0, len(data), per_line):
        yield "    " + " ".join("0x%02X," % b for b in data[i:i + per_line])


def generate():
    resources = {}
    for overlay_id, (desc, low, high, _) in OVERLAYS.items():
        resources[overlay_id] = ("table overlay: %s, 0x%02X..0x%02X" % (desc, low, high),
                                 overlay_bytes(overlay_id))
    for layout_id, (_, flags, desc, _) in LAYOUTS.items():
        form = ", sparse" if flags & SPARSE else ""
        resources[layout_id] = ("keyboard layout: %s (flags 0x%02X%s)"
                                % (desc, flags & 0x7F, form), layout_bytes(layout_id))

    out = [
        "// clang-format off",
        "// Generated by resources/chartables/generate.py; do not edit by hand.",
        "// The character table overlays and keyboard layouts of the field languages,",
        "// in the binary forms described in chartableresources.h.",
        "",
        "#include \"chartabledata.h\"",
        "",
        "namespace {",
        "",
    ]
    for rid in sorted(resources):
        desc, data = resources[rid]
        out.append("// %d: %s" % (rid, desc))
        out.append("const uint8_t kResource%d[] = {" % rid)
        out.extend(array_lines(data))
        out.append("};")
        out.append("")
    out.append("} // namespace")
    out.append("")
    out.append("const CharTableEntry kCharTableEntries[] = {")
    for rid in sorted(resources):
        out.append("    {%d, kResource%d, sizeof(kResource%d)}," % (rid, rid, rid))
    out.append("};")
    out.append("const size_t kCharTableEntryCount ="
               " sizeof(kCharTableEntries) / sizeof(kCharTableEntries[0]);")
    out.append("")
    return "\n".join(out)


def main(argv):
    text = generate()
    if "--check" in argv[1:]:
        try:
            with open(OUTPUT, encoding="utf-8") as f:
                current = f.read()
        except FileNotFoundError:
            current = None
        if current != text:
            print("%s is out of date; run %s" % (OUTPUT, argv[0]), file=sys.stderr)
            return 1
        return 0
    with open(OUTPUT, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
