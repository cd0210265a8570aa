#include "stringtable.h"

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
    table.LoadFromText(
        QByteArrayLiteral("3001\tEnglisch\r\nnot a line\n65062\tkeine\\tKategorie\\n\n"
                          "x\ty\n\t\n"));
    EXPECT_EQ(table.Text(3001), QStringLiteral("Englisch"));
    EXPECT_EQ(table.Text(65062), QStringLiteral("keine\tKategorie\n"));
    EXPECT_EQ(table.Text(3002), QStringLiteral("Russian"));
}

TEST(StringTable, DialogTextsAreKeyedByDialogAndControl) {
    CStringTable table;
    table.LoadFromText(QByteArrayLiteral("137.1026\tNeu\n137.0\tW\\u00f6rter\n3001\tEnglisch\n"
                                         "137.x\tbroken\n70000.1\ttoo big\n"));
    EXPECT_EQ(table.DialogText(137, 1026), QStringLiteral("Neu"));
    EXPECT_TRUE(table.HasDialogText(137, 0));
    EXPECT_FALSE(table.HasDialogText(138, 1026));
    EXPECT_FALSE(table.HasDialogText(4464, 1));
    EXPECT_EQ(table.Text(3001), QStringLiteral("Englisch"));
    EXPECT_EQ(table.Text(137), QString());
}
