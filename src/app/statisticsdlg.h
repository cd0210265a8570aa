#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>

class CZKDoc;
class QDialogButtonBox;

// The Statistics screen: the figures of the statistics log and the open
// dictionary's counts, all painted, closed with OK. The overall form (File >
// Statistics) reads the "General" figures; the end-of-block form, shown by the
// lesson engine when a block has been learned, reads the "Block" figures and
// congratulates.
class CStatisticsDlg : public QDialog {
public:
    static constexpr int kTemplate = 154;
    // The string ids of the screen's texts.
    enum : int {
        kTitle = 65100,
        kRecords = 65101,
        kLearned = 65102,
        kCongratulations = 65121,
        kStudied = 65122,
        kTotalTime = 65123,
        kLessons = 65124,
        kAverageTime = 65125,
        kNegative = 65126,
        kMinSec = 65127,
    };

    // A text as painted: where it went and the height its lines took.
    struct PaintedText {
        QString text;
        QRect rect;
        int height = 0;
        bool bold = false;
    };

    // overall: the form of File > Statistics; false for the end of a block.
    // The overall form corrects a stored count of learned records that exceeds
    // the number of records (recounted and written to the dictionary).
    CStatisticsDlg(CZKDoc& doc, bool overall, QWidget* parent = nullptr);

    // Runs the screen modally over parent's window.
    static int Run(CZKDoc& doc, bool overall, QWidget* parent);

    bool Overall() const { return m_overall; }
    // The texts of the last paint, top to bottom (the title band excluded).
    const QVector<PaintedText>& Painted() const { return m_painted; }

    // printf-style formatting of the string table's texts: %d, %s and %f with
    // flags, width and precision, and %%. Each conversion takes the next
    // argument; a conversion without one, or one not listed, stays as written,
    // so a damaged catalogue text cannot read past the arguments.
    static QString Format(const QString& format, const QVariantList& args);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int DrawText(QPainter& painter, const QString& text, const QRect& rect, bool bold, bool centred,
                 bool multiLine);

    CZKDoc& m_doc;
    bool m_overall;
    QDialogButtonBox* m_buttons;
    QVector<PaintedText> m_painted;
};
