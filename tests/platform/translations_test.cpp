// The interface language modules against the English tables: every id is
// there with the English text as its source, the finished modules translate
// everything, and no translation changes the placeholders a text is filled in
// through.

#include "stringtable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

namespace {

// The modules shipped; each has every message translated.
const QStringList kModules = {QStringLiteral("ru"), QStringLiteral("de"), QStringLiteral("cs"),
                              QStringLiteral("pl"), QStringLiteral("et")};

// One message of a module, filled in by ReadModule from its source and translation elements.
struct Message {
    QString source;
    QString translation;
    bool finished = false;
};

// Reads a module's .ts file into a map by message id. `error` is written only on failure, so
// callers pass an empty string and test that it is still empty. An unopened file gives an empty
// map, broken XML the messages read up to that point.
std::map<QString, Message> ReadModule(const QString& code, QString* error) {
    std::map<QString, Message> messages;
    QFile file(QStringLiteral(ZORVIK_RESOURCES_DIR "/translations/zorvik_%1.ts").arg(code));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"message") {
            // The id stands on the message element, while the texts are in elements inside it, so
            // it is remembered until the next message begins.
            id = xml.attributes().value(QLatin1String("id")).toString();
        } else if (xml.name() == u"source") {
            messages[id].source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Taken before readElementText, which moves the reader on to the end tag, where the
            // attributes are gone.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            Message& m = messages[id];
            m.translation = xml.readElementText();
            // Any type, such as "unfinished", marks a translation as not done, and so does an
            // empty text.
            m.finished = type.isEmpty() && !m.translation.isEmpty();
        }
    }
    // atEnd is also true after a parse error, so only this check tells a broken file from one read
    // to its end.
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// Every message the program has, with its English text.
std::map<QString, QString> EnglishMessages() {
    // Strings, menu items and dialog texts share one map here, and ids do overlap: 32782 is both a
    // string and a menu item. The key functions keep such entries from overwriting each other.
    const CStringTable& english = CStringTable::English();
    std::map<QString, QString> messages;
    for (int id : english.StringIds())
        messages[CStringTable::StringKey(id)] = english.Text(id);
    for (int id : english.MenuIds())
        messages[CStringTable::MenuKey(id)] = english.MenuText(id);
    for (const auto& [dialog, control] : english.DialogIds())
        messages[CStringTable::DialogKey(dialog, control)] = english.DialogText(dialog, control);
    return messages;
}

// The printf conversions in the order the program fills them ("%5.1f" is
// "f", "%%" stays "%%"), and the numbered Qt placeholders, sorted, since
// QString::arg fills them by number.
struct Placeholders {
    QStringList printfOrder;
    QStringList numbered;
    bool operator==(const Placeholders&) const = default;
};

Placeholders Find(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        "%(%|[-+ "
        "#0]*\\d*(?:\\.\\d+)?(?:hh|h|ll|l|L|q|j|z|t|I64)?([diouxXeEfFgGaAcCsSp])|(\\d{1,2}))"));
    Placeholders found;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 is all that follows the percent sign, group 2 the conversion letter and group 3
        // the number of a Qt placeholder. Only the letter is kept, so a translation may change a
        // width: "%-3s" and "%s" both give "s".
        if (m.captured(1) == QStringLiteral("%"))
            found.printfOrder.append(QStringLiteral("%%"));
        else if (!m.captured(2).isEmpty())
            found.printfOrder.append(m.captured(2));
        else
            found.numbered.append(QStringLiteral("%") + m.captured(3));
    }
    // Sorting lets a translation swap %1 and %2. Repeats stay in the list, so a placeholder used
    // twice must be used twice in the translation too.
    found.numbered.sort();
    return found;
}

QString Show(const Placeholders& p) {
    return QStringLiteral("[%1] [%2]").arg(p.printfOrder.join(u' '), p.numbered.join(u' '));
}

} // namespace

TEST(Translations, PlaceholdersAreFoundByKindAndOrder) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Negative answers - %d (%5.1f%%)", "[d f %%] []"},
        {"Please enter an integer between %1 and %2.", "[] [%1 %2]"},
        {"%2 then %1", "[] [%1 %2]"},
        {"100% ", "[] []"},
        {"R %d-%d: %s", "[d d s] []"},
        {"%ld and %-3s", "[d s] []"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Show(Find(QString::fromUtf8(c.text))), QString::fromUtf8(c.expected));
    }
}

TEST(Translations, EveryModuleHoldsEveryIdWithItsEnglishSource) {
    const std::map<QString, QString> english = EnglishMessages();
    // Guards against an English table that came out empty or nearly so, with which the loops below
    // would have little to check.
    ASSERT_GT(english.size(), 200u);
    for (const QString& code : kModules) {
        SCOPED_TRACE(code.toStdString());
        QString error;
        const std::map<QString, Message> module = ReadModule(code, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const auto& [id, text] : english) {
            auto it = module.find(id);
            // An ASSERT, because the next check dereferences the iterator. It ends the whole test
            // at the first id not found.
            ASSERT_NE(it, module.end())
                << id.toStdString() << " is missing: run scripts/update-translations";
            EXPECT_EQ(it->second.source, text)
                << id.toStdString() << " has an old source: run scripts/update-translations";
        }
        // The opposite direction: with the loop above it makes the ids of the module and of the
        // English table the same set.
        for (const auto& [id, message] : module)
            EXPECT_TRUE(english.count(id)) << id.toStdString() << " is no longer in English";
    }
}

TEST(Translations, CompleteModulesTranslateEverything) {
    for (const QString& code : kModules) {
        SCOPED_TRACE(code.toStdString());
        QString error;
        const std::map<QString, Message> module = ReadModule(code, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const auto& [id, message] : module)
            EXPECT_TRUE(message.finished) << id.toStdString() << " is not translated";
    }
}

TEST(Translations, TranslationsKeepThePlaceholdersOfTheEnglishText) {
    for (const QString& code : kModules) {
        SCOPED_TRACE(code.toStdString());
        QString error;
        const std::map<QString, Message> module = ReadModule(code, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const auto& [id, message] : module) {
            // An empty text has no placeholders and would fail the comparison as well; the test
            // for complete modules already reports it.
            if (message.translation.isEmpty())
                continue;
            // The English side comes from the module's own source text, which the test of ids and
            // sources compares with the program's table.
            const Placeholders english = Find(message.source);
            const Placeholders translated = Find(message.translation);
            EXPECT_EQ(Show(translated), Show(english))
                << id.toStdString() << ": " << message.translation.toStdString();
        }
    }
}
