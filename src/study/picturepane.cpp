/*
 * Finds, decodes and draws a record's picture. Find clears the previous result and only looks the
 * picture up; the first Paint that needs it calls Load, which keeps either the image or a problem
 * for TakeProblem to hand over. The lookup state filled by Find has to be passed on to Paint.
 */
#include "picturepane.h"

#include "dictdatabase.h"
#include "jpegdecoder.h"
#include "picturelayout.h"
#include "picturepack.h"

#include <QPainter>
#include <new>

bool CPicturePane::Find(const CDictDatabase& db, const CFieldLanguage& wordLanguage,
                        CPictureLookupState& state) {
    m_image = QImage();
    m_loaded = false;
    m_problem = Problem::None;
    // Cleared before the early return, so Paint draws nothing for a dictionary without a picture
    // file.
    state.found = false;
    if (!db.HasPictureFile())
        return false;
    m_packPath = CPicturePack::PackPathOf(db.Path());
    return CPicturePack::Lookup(m_packPath, db.record.field1, wordLanguage, db.currentRecord,
                                state);
}

void CPicturePane::Load(const CPictureLookupState& state) {
    // Set before the reading starts, so a picture that fails is not read again on each repaint;
    // only Find resets it.
    m_loaded = true;
    QByteArray jpeg;
    switch (CPicturePack::ReadPicture(m_packPath, state, &jpeg)) {
    case CPicturePack::Status::Ok:
        break;
    case CPicturePack::Status::Memory:
        m_problem = Problem::Memory;
        return;
    case CPicturePack::Status::Damaged:
        m_problem = Problem::Damaged;
        return;
    default:
        m_problem = Problem::Unreadable;
        return;
    }
    CJpegDecoder::Image decoded;
    switch (CJpegDecoder::Decode(jpeg, &decoded)) {
    case CJpegDecoder::Status::Ok:
        break;
    case CJpegDecoder::Status::TooLarge:
        m_problem = Problem::TooLarge;
        return;
    case CJpegDecoder::Status::Memory:
        m_problem = Problem::Memory;
        return;
    case CJpegDecoder::Status::Damaged:
        m_problem = Problem::Damaged;
        return;
    }
    // The inner QImage merely refers to the bytes of decoded, which end with this function.
    // Converting to another format gives m_image pixels of its own.
    try {
        // The image keeps the decoded rows alive; copy() makes it own them.
        m_image = QImage(reinterpret_cast<const uchar*>(decoded.rgb.constData()), decoded.width,
                         decoded.height, decoded.Stride(), QImage::Format_RGB888)
                      .convertToFormat(QImage::Format_RGB32);
    } catch (const std::bad_alloc&) {
        m_image = QImage();
    }
    // Catches both a thrown bad_alloc and a null image returned by Qt.
    if (m_image.isNull())
        m_problem = Problem::Memory;
}

void CPicturePane::Paint(QPainter& painter, const QRect& area, const CPictureLookupState& state,
                         bool stretch, bool closingLine) {
    if (area.isEmpty() || !state.found)
        return;
    if (!m_loaded)
        Load(state);
    if (!m_image.isNull()) {
        const QRect target = CPictureLayout::Place(area, m_image.size(), stretch);
        painter.save();
        painter.setClipRect(CPictureLayout::Usable(area));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, stretch);
        painter.drawImage(target, m_image);
        painter.restore();
    }
    // Drawn even when the picture failed, on the area's last column, which lies outside the
    // clipped room.
    if (closingLine) {
        painter.save();
        painter.setPen(Qt::black);
        painter.drawLine(area.right(), area.top(), area.right(), area.bottom());
        painter.restore();
    }
}

// Reading the problem clears it, so a repaint does not report it again.
CPicturePane::Problem CPicturePane::TakeProblem() {
    const Problem problem = m_problem;
    m_problem = Problem::None;
    return problem;
}
