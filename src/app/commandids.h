/*
 * Fixes one integer for each menu and toolbar command, each written out, so adding or reordering
 * lines shifts no other value.
 */
#pragma once

// Command identifiers of the menus and the toolbar; interface language modules
// name menu items by them.
namespace CommandId {
// Unscoped inside the namespace, so CommandId::Exit converts to int without a cast. Renumbering an
// entry breaks its match with the language modules.
enum : int {
    NewDictionary = 57600,
    OpenDictionary = 57601,
    RecentFile = 57616,
    About = 57664,
    Exit = 57665,
    Levels = 32774,
    Fonts = 32775,
    NotToStudy = 32781,
    CleanStatistics = 32782,
    HelpContents = 32785,
    Buttons = 32786,
    EditorOfWords = 32789,
    DictionaryLanguages = 32805,
    ProgramLanguage = 32806,
    GeneralOptions = 32807,
    SoundRepeat = 32808,
    SwapFields = 32809,
    DictionaryNotes = 32811,
    Categories = 32812,
    RandomOrder = 32813,
    NotToStudyRepeatAfter = 32814,
    Repeating = 32815,
    StartToRepeat = 32816,
    Statistics = 32817,
    Automoving = 32818,
    PauseAutomoving = 32819,
    StopAutomoving = 32820,
    AddToPrivate = 32821,
    HidePhonetics = 32822,
    OtherOptions = 32823,
};
}
