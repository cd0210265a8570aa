// Opens arbitrary bytes as a dictionary and reads every record and category,
// then runs the structural check and the in-place edits on a copy.
#include "dictchecker.h"
#include "dictcontext.h"
#include "dictdatabase.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

bool WriteFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = Folder().filePath(QStringLiteral("fuzz.pdb"));
    if (!WriteFile(path, data, size))
        return 0;

    CDictChecker checker;
    checker.Check(path);

    CDictContext context;
    CDictDatabase db(context);
    if (!db.Open(path))
        return 0;
    const int n = db.RecordCount();
    for (int i = 0; i < n; ++i) {
        if (db.ReadRecord(i)) {
            QString word;
            uint8_t points = 0;
            db.ReadWordAndPoints(i, word, points);
            db.ReadTranslation(i, word);
            uint8_t category = 0;
            db.GetCategoryAndPoints(i, category, points);
        }
    }
    // Edits on whatever the file claims must stay inside it.
    if (n > 0 && db.ReadRecord(0)) {
        db.record.field1 += QStringLiteral("x");
        db.RewriteRecord(0);
        db.SetPointsAt(n - 1, 7);
        db.DeleteRecord(n / 2);
    }
    db.record.field1 = QStringLiteral("new");
    db.AppendRecord();
    db.WriteCategoryNames(QStringList{QString(), QStringLiteral("c")});
    db.Close();
    return 0;
}
