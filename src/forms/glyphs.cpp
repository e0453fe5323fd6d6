// Drawing of the four glyph pictures on a 16 x 16 transparent ground.
#include "glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace forms {
namespace {

QIcon Draw(const std::function<void(QPainter &)> &paint) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon OpenGlyph() {
    return Draw([](QPainter &p) {
        // An open yellow folder with a curved arrow above it.
        p.setPen(QColor(0x80, 0x60, 0x00));
        p.setBrush(QColor(0xF0, 0xC8, 0x40));
        p.drawPolygon(QPolygon({{0, 6}, {5, 6}, {6, 7}, {11, 7}, {11, 14}, {0, 14}}));
        p.setBrush(QColor(0xFF, 0xE0, 0x70));
        p.drawPolygon(QPolygon({{2, 9}, {15, 9}, {12, 14}, {0, 14}}));
        p.setPen(QPen(QColor(0x00, 0x40, 0xC0), 1.5));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(6, 4);
        arc.quadTo(10, 0, 13, 4);
        p.drawPath(arc);
        p.setBrush(QColor(0x00, 0x40, 0xC0));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({{11, 4}, {15, 4}, {13, 7}}));
    });
}

QIcon SaveGlyph() {
    return Draw([](QPainter &p) {
        // A floppy disk: dark body, metal shutter, white label.
        p.setPen(QColor(0x10, 0x10, 0x40));
        p.setBrush(QColor(0x30, 0x40, 0x90));
        p.drawRect(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 9, 6);
        p.setBrush(QColor(0xB0, 0xB0, 0xB0));
        p.drawRect(4, 9, 7, 5);
        p.fillRect(5, 10, 2, 3, QColor(0x30, 0x40, 0x90));
    });
}

QIcon FindGlyph() {
    return Draw([](QPainter &p) {
        // A magnifying glass.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
        p.setBrush(QColor(0xC8, 0xE8, 0xFF));
        p.drawEllipse(QRectF(1.5, 1.5, 8.5, 8.5));
        p.setPen(QPen(QColor(0x60, 0x30, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    });
}

QIcon WrapGlyph() {
    return Draw([](QPainter &p) {
        // A black frame divided by two vertical bars.
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 2, 13, 11);
        p.fillRect(5, 2, 2, 12, Qt::black);
        p.fillRect(9, 2, 2, 12, Qt::black);
    });
}

} // namespace forms
