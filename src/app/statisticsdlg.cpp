/*
 * Shows study statistics as painted text with a single real widget, the button row. The
 * constructor settles the size and, in the overall form, corrects an impossible learned count
 * before anything is drawn. Painting then works down the window: a catalogue text is filled in by
 * Format, DrawText draws it and returns its height, and that height moves y to the next line.
 * DrawText also records what it was given, so the list of painted texts matches the last paint.
 */
#include "statisticsdlg.h"

#include "dpi.h"
#include "stringtable.h"
#include "textbox.h"
#include "titleband.h"
#include "zkdoc.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Windows-style rectangle (left, top, right, bottom) as a QRect.
QRect Edges(int left, int top, int right, int bottom) {
    // QRect takes a width and height, so right and bottom are exclusive here. A bottom above top
    // gives a negative height, which DrawText checks for.
    return QRect(left, top, right - left, bottom - top);
}

QString Pad(QString text, int width, bool left, QChar fill) {
    // Width is a minimum: longer text is returned whole, not cut.
    if (text.size() >= width)
        return text;
    if (left)
        return text + QString(width - text.size(), u' ');
    const QString padding(width - text.size(), fill);
    // Zeros go between the sign and the digits: "-5" at width 4 becomes "-005", not "00-5".
    if (fill == u'0' && (text.startsWith(u'-') || text.startsWith(u'+')))
        return text.left(1) + padding + text.mid(1);
    return padding + text;
}

} // namespace

QString CStatisticsDlg::Format(const QString& format, const QVariantList& args) {
    QString out;
    // Index of the next unused argument. It moves only when a conversion is carried out, so one
    // left as written does not use up an argument.
    qsizetype next = 0;
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == u'%') {
            out += u'%';
            i += 2;
            continue;
        }
        // %[flags][width][.precision]conversion
        qsizetype j = i + 1;
        bool left = false;
        bool plus = false;
        bool space = false;
        bool zero = false;
        for (; j < n; ++j) {
            const QChar f = format[j];
            if (f == u'-')
                left = true;
            else if (f == u'+')
                plus = true;
            else if (f == u' ')
                space = true;
            else if (f == u'0')
                zero = true;
            else if (f != u'#')
                break;
        }
        int width = 0;
        // The limit keeps the number from overflowing. In "%12345d" the width stops at 1234, the
        // "5" is then taken as the conversion, and "%12345" is output as written.
        while (j < n && format[j].isDigit() && width < 1000)
            width = width * 10 + format[j++].digitValue();
        // -1 means that no precision was given; a lone "." means 0, as in printf.
        int precision = -1;
        if (j < n && format[j] == u'.') {
            precision = 0;
            ++j;
            while (j < n && format[j].isDigit() && precision < 100)
                precision = precision * 10 + format[j++].digitValue();
        }
        // A format that ends inside a conversion yields a null character here, which fails the
        // test below and sends the rest out unchanged.
        const QChar conversion = j < n ? format[j] : QChar();
        const bool known =
            conversion == u'd' || conversion == u'i' || conversion == u's' || conversion == u'f';
        if (!known || next >= args.size()) {
            // Not one of ours, or no argument left: shown as written.
            out += format.mid(i, j < n ? j - i + 1 : j - i);
            i = j < n ? j + 1 : j;
            continue;
        }
        const QVariant& arg = args[next++];
        QString text;
        if (conversion == u's') {
            text = arg.toString();
            // For %s the precision is a maximum length; for %d and %i it is parsed but has no
            // effect.
            if (precision >= 0)
                text.truncate(precision);
            out += Pad(text, width, left, u' ');
        } else {
            if (conversion == u'f')
                text = QString::number(arg.toDouble(), 'f', precision < 0 ? 6 : precision);
            else
                text = QString::number(arg.toLongLong());
            if (!text.startsWith(u'-') && (plus || space))
                text.prepend(plus ? u'+' : u' ');
            // The sign is already in place, so Pad can put zeros after it. "%05.1f" with 3.14159
            // gives "3.1" and then "003.1". A "-" flag overrides "0".
            out += Pad(text, width, left, zero && !left ? u'0' : u' ');
        }
        i = j + 1;
    }
    return out;
}

CStatisticsDlg::CStatisticsDlg(CZKDoc& doc, bool overall, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_overall(overall),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok, this)) {
    setWindowTitle(doc.strings().Text(kTitle));
    m_buttons->button(QDialogButtonBox::Ok)->setText(doc.strings().DialogText(kTemplate, 1));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The screen covers the main window, as it covers the handheld's screen.
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    // The desktop's fonts are wider than the handheld's: the minimum leaves room
    // for every line with the button row below them.
    setMinimumSize(CDpi::Scale(320, dpiX), CDpi::Scale(440, dpiY));
    if (parent)
        resize(parent->window()->size().expandedTo(minimumSize()));
    else
        resize(minimumSize());

    CDictDatabase& db = m_doc.db;
    // Only a count above the number of records is detectably wrong here; a smaller one is accepted
    // as it is.
    if (m_overall && db.IsOpen() && db.learnedCount > db.RecordCount()) {
        // A count left wrong by an older version: recount the learned records.
        int learned = 0;
        for (int i = 0; i < db.RecordCount(); ++i)
            if (db.GetPoints(i) == 255)
                ++learned;
        // The loop counts at most one per record, so the new value passes the test above the next
        // time.
        db.learnedCount = uint16_t(learned);
        // The recount is shown even when it cannot be stored; the learner is told.
        m_doc.NoteDictionaryWrite(db.FlushAppInfo());
    }
}

int CStatisticsDlg::Run(CZKDoc& doc, bool overall, QWidget* parent) {
    CStatisticsDlg dialog(doc, overall, parent);
    return dialog.exec();
}

int CStatisticsDlg::DrawText(QPainter& painter, const QString& text, const QRect& rect, bool bold,
                             bool centred, bool multiLine) {
    CTextBox box(text, rect);
    box.faceName = QStringLiteral("Tahoma");
    box.size = 12;
    box.bold = bold;
    box.centred = centred;
    box.multiLine = multiLine;
    box.verticalAlignment = CTextBox::AlignTop;
    box.textColour = 0x000000;
    box.backColour = 0xFFFFFF;
    // No height left above the button row means nothing is drawn and y does not advance for the
    // text, but the entry is still recorded, with height 0.
    const int height = rect.height() > 0 ? box.Draw(painter) : 0;
    m_painted.append(PaintedText{text, rect, height, bold});
    return height;
}

void CStatisticsDlg::paintEvent(QPaintEvent*) {
    m_painted.clear();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const CStringTable& strings = m_doc.strings();
    CTitleBand::Paint(painter, width(), kTitle, strings);

    const int d = logicalDpiY();
    const int h = logicalDpiX();
    const int W = width();
    // The painted area ends above the OK button.
    const int H = m_buttons->geometry().top();
    const int top = CDpi::Scale(35, d);
    // Six pixels at 96 dpi, rounded to the nearest: 8 * 6 adds 48, half the divisor. At 120 dpi
    // this gives 128 * 6 / 96 = 8, where 7.5 would be cut to 7. The (d + 6) * 8 / 96 gaps below
    // round the same way.
    const int margin = (h + 8) * 6 / 96;
    const CDictDatabase& db = m_doc.db;
    // A closed dictionary counts as having no records, which also keeps the percentage below from
    // dividing by zero.
    const int records = db.IsOpen() ? db.RecordCount() : 0;
    int y = 0;

    if (m_overall) {
        y = top + DrawText(painter, db.FileTitle(), Edges(0, top, W, H), true, true, true) +
            CDpi::Scale(10, d);
        const int learned = db.learnedCount;
        y += DrawText(painter, Format(strings.Text(kRecords), {records}), Edges(margin, y, W, H),
                      false, false, false) +
             (d + 8) * 6 / 96;
        // Whole percent, rounded down: 30 learned of 45 gives 66.
        const int percent = records > 0 ? learned * 100 / records : 0;
        y += DrawText(painter, Format(strings.Text(kLearned), {learned, percent}),
                      Edges(margin, y, W, H), false, false, false) +
             (d + 6) * 8 / 96;
        painter.setPen(Qt::black);
        painter.drawLine(margin, y, W - margin, y);
        y += (d + 6) * 8 / 96;
    } else {
        y = top +
            DrawText(painter, strings.Text(kCongratulations), Edges(0, top, W, H), true, true,
                     true) +
            CDpi::Scale(10, d);
    }

    const CStatisticsLog::Figures figures = m_overall ? m_doc.stats.General() : m_doc.stats.Block();
    // Has to follow the same choice as the figures above, or the studied count would describe a
    // different span than the times and lessons.
    const int studied = m_overall ? db.learnedCount : db.blockLearned;
    const QString minSec = strings.Text(kMinSec);
    const int T = figures.time;
    const int L = figures.lesson;
    const int E = figures.error;
    // Whole seconds per lesson: 200 seconds over 3 lessons gives 66, shown as 1 and 6. With no
    // lessons the average is 0.
    const int A = L > 0 ? T / L : 0;
    // Multiplied in 64 bits, since E * 100 could overflow an int.
    const int errorPercent = L > 0 ? int(qint64(E) * 100 / L) : 0;
    // The argument order has to match the order of the conversions in the catalogue texts. Times
    // are formatted first and passed in as finished text, which the outer Format does not scan
    // again.
    const QString lines[] = {
        Format(strings.Text(kStudied), {studied, db.FileTitle()}),
        Format(strings.Text(kTotalTime), {Format(minSec, {T / 60, T % 60})}),
        Format(strings.Text(kLessons), {L}),
        Format(strings.Text(kAverageTime), {Format(minSec, {A / 60, A % 60})}),
        Format(strings.Text(kNegative), {E, double(errorPercent)}),
    };
    for (const QString& line : lines)
        y += DrawText(painter, line, Edges(margin, y, W - margin, H), false, false, true) + margin;
}
