/*
 * Checks lookups in the table of the program's texts, where strings, menu items and dialog
 * controls are looked up apart from one another. A table starts out English; a text catalogue or a
 * module file then lays its entries over that, and an id without a translation keeps its English
 * text. Tests that load something build a table of their own, because English() hands out a const
 * reference.
 */
#include "stringtable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StringTable, EnglishTableHasTheProgramsTexts) {
    const CStringTable& table = CStringTable::English();
    EXPECT_EQ(table.Text(65043), QStringLiteral("Can not allocate a memory"));
    EXPECT_EQ(table.Text(65030),
              QStringLiteral("All statistics of records will be zeroed. Continue? "));
    EXPECT_EQ(table.Text(3001), QStringLiteral("English"));
    EXPECT_TRUE(table.Text(32782).endsWith(QStringLiteral("\nClean statistics")));
    EXPECT_TRUE(table.Text(12345).isEmpty());
}

TEST(StringTable, CatalogueReplacesEntriesAndSkipsBrokenLines) {
    CStringTable table;
    // Three lines have no usable key and must be passed over: one has no tab, one has the key x
    // and one an empty key.
    table.LoadFromText(
        QByteArrayLiteral("3001\tEnglisch\r\nnot a line\n65062\tkeine\\tKategorie\\n\n"
                          "x\ty\n\t\n"));
    EXPECT_EQ(table.Text(3001), QStringLiteral("Englisch"));
    // The doubled backslashes reach the parser as backslash and letter, because a real tab divides
    // key from text and a real newline ends the entry. Loading turns them into the characters
    // meant.
    EXPECT_EQ(table.Text(65062), QStringLiteral("keine\tKategorie\n"));
    // The text loaded does not name 3002, so its English entry must survive.
    EXPECT_EQ(table.Text(3002), QStringLiteral("Russian"));
}

TEST(StringTable, DialogTextsAreKeyedByDialogAndControl) {
    CStringTable table;
    table.LoadFromText(QByteArrayLiteral("137.1026\tNeu\n137.0\tW\\u00f6rter\n3001\tEnglisch\n"
                                         "137.x\tbroken\n70000.1\ttoo big\n"));
    EXPECT_EQ(table.DialogText(137, 1026), QStringLiteral("Neu"));
    EXPECT_TRUE(table.HasDialogText(137, 0));
    EXPECT_FALSE(table.HasDialogText(2999, 1026));
    // 70000 does not fit in 16 bits: cut down, it would become 70000 - 65536 = 4464. This looks
    // where a truncated key would have landed.
    EXPECT_FALSE(table.HasDialogText(4464, 1));
    EXPECT_EQ(table.Text(3001), QStringLiteral("Englisch"));
    EXPECT_EQ(table.Text(137), QString());
}

TEST(StringTable, AModuleReplacesWhatItTranslatesAndEnglishStaysForTheRest) {
    CStringTable table;
    ASSERT_TRUE(table.LoadModule(QStringLiteral(ZORVIK_TEST_MODULE)));
    EXPECT_EQ(table.ModulePath(), QStringLiteral(ZORVIK_TEST_MODULE));
    EXPECT_EQ(table.Text(3001), QStringLiteral("Englisch"));
    EXPECT_EQ(table.Text(65047),
              QStringLiteral("Alle %d Wörter des Wörterbuchs „%s“ sind gelernt.\nWeiter?"));
    EXPECT_EQ(table.MenuText(32774), QStringLiteral("&Stufen..."));
    EXPECT_EQ(table.DialogText(145, 1026), QStringLiteral("Gut"));
    // Menu texts and string texts of one id are apart: 32774 has no string.
    EXPECT_FALSE(table.Has(32774));
    // Untranslated, unfinished and unknown entries.
    EXPECT_EQ(table.Text(3004), QStringLiteral("German"));
    EXPECT_EQ(table.Text(3002), QStringLiteral("Russian"));
    EXPECT_EQ(table.MenuText(32775), QStringLiteral("&Fonts..."));
    EXPECT_EQ(table.DialogText(145, 2900), QStringLiteral("Select Language:"));
    EXPECT_FALSE(table.Has(99999));

    table.UseEnglish();
    EXPECT_TRUE(table.ModulePath().isEmpty());
    EXPECT_EQ(table.Text(3001), QStringLiteral("English"));
    EXPECT_EQ(table.MenuText(32774), QStringLiteral("&Levels..."));
    EXPECT_EQ(table.DialogText(145, 1026), QStringLiteral("OK"));
}

TEST(StringTable, AModuleThatCannotBeLoadedLeavesEnglish) {
    CStringTable table;
    ASSERT_TRUE(table.LoadModule(QStringLiteral(ZORVIK_TEST_MODULE)));
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("zorvik_de.qm"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a catalogue");
    file.close();
    for (const QString& path : {dir.filePath(QStringLiteral("missing.qm")), garbage, QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(table.LoadModule(path));
        EXPECT_EQ(table.Text(3001), QStringLiteral("English"));
        EXPECT_EQ(table.MenuText(32774), QStringLiteral("&Levels..."));
        EXPECT_TRUE(table.ModulePath().isEmpty());
        // Puts the translations back before the next path. Otherwise the second and third pass
        // would start from a table that is English already, and the checks above would prove
        // nothing.
        ASSERT_TRUE(table.LoadModule(QStringLiteral(ZORVIK_TEST_MODULE)));
    }
}

TEST(StringTable, MenuItemsHaveTheirOwnTable) {
    const CStringTable& table = CStringTable::English();
    EXPECT_EQ(table.MenuText(32782), QStringLiteral("Clean &statistics"));
    EXPECT_TRUE(table.Text(32782).endsWith(QStringLiteral("\nClean statistics")));
    EXPECT_TRUE(table.MenuIds().contains(57665));
    EXPECT_FALSE(table.StringIds().contains(57665));
}
