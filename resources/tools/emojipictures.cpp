// Draws the sample dictionary's pictures at build time: each word of a
// word-to-emoji list becomes a JPEG file named after the word, the emoji drawn
// from the given colour emoji font on white.
//
//   zorvik-emoji-pictures FONT LIST FOLDER
//
// LIST is UTF-8, one "word<TAB>emoji" per line; lines starting with # are
// comments. Exits 1 when the font cannot be loaded or a picture not written.

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr int kSide = 240;

int Fail(const QString& text) {
    std::fprintf(stderr, "zorvik-emoji-pictures: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return Fail(QStringLiteral("usage: zorvik-emoji-pictures FONT LIST FOLDER"));
    const int id = QFontDatabase::addApplicationFont(args[1]);
    if (id < 0 || QFontDatabase::applicationFontFamilies(id).isEmpty())
        return Fail(args[1] + QStringLiteral(": cannot load the font"));
    QFont font(QFontDatabase::applicationFontFamilies(id).first());
    font.setPixelSize(kSide * 3 / 5);
    font.setStyleStrategy(QFont::NoFontMerging);

    QFile list(args[2]);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return Fail(args[2] + QStringLiteral(": ") + list.errorString());
    int written = 0;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 2)
            return Fail(args[2] + QStringLiteral(": not word<TAB>emoji: ") + line);
        QImage image(kSide, kSide, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setFont(font);
            painter.drawText(image.rect(), Qt::AlignCenter, fields[1]);
        }
        // A "/" cannot be in a file name; "_" stands for it in a word's key.
        QString name = fields[0];
        name.replace(u'/', u'_');
        const QString path = args[3] + u'/' + name + QStringLiteral(".jpg");
        if (!image.save(path, "JPEG", 90))
            return Fail(path + QStringLiteral(": cannot write the picture"));
        ++written;
    }
    std::printf("%d pictures drawn\n", written);
    return 0;
}
