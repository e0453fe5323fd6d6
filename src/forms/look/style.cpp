// Fusion with the group-box frame drawn by the program (a faint rounded outline with a shadow line
// inside it over a faint tint, as Fusion shows it, made with QPainter and stretched like a border
// picture) and the menu bar's overflow icon read when first drawn.
#include "forms/look/style.h"

#include "forms/look/deferredicon.h"

#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleOption>

#include <qdrawutil.h>
#include <utility>

namespace forms {
namespace {

// The frame in miniature: Side x Side pixels, the top row and the left column left empty (the
// frame starts one pixel in from the box's edge there, as Fusion's does, also where a denser
// screen scales it up smoothly), then the outline along the edges, the shadow line inside it, and
// the tint. Margin pixels on each side are corners and edges; the middle is stretched.
constexpr int Margin = 6;
constexpr int Side = 2 * Margin + 2;

// The frame's colours, the same on every colour scheme as Fusion's, all laid over the ground: the
// outline a mid grey, the shadow line inside it and the tint of the inside black, all nearly
// transparent.
const QColor Outline(117, 117, 117, 50);
const QColor Shadow(0, 0, 0, 4); // over the tint
const QColor Tint(0, 0, 0, 3);
const QColor CornerRim(0, 0, 0, 12);

// Fusion's space between the top of a box and its frame, beside the title's height.
constexpr int TitleGap = 3;

// The outline runs straight from the fourth pixel of each corner on, the shadow line from the
// third; the corners are their first three pixels each way.
constexpr int Corner = 3;
constexpr int ShadowFrom = 2;

// The top left corner: the outline turns in a quarter circle of radius 2 about the middle of the
// corner's third pixel, a quarter wider than the straight lines so that the turn looks as heavy as
// they do, with a faint dark rim on its outer side.
QImage TopLeftCorner() {
    QImage corner(Corner, Corner, QImage::Format_ARGB32_Premultiplied);
    corner.fill(Qt::transparent);
    QPainter painter(&corner);
    painter.fillRect(QRect(1, 1, Corner, Corner), Tint);
    painter.fillRect(QRect(ShadowFrom, 1, Corner, 1), Shadow);
    painter.fillRect(QRect(1, ShadowFrom, 1, Corner), Shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(2.5, 2.5);
    const auto quarter = [&](qreal radius, const QPen &pen) {
        const QRectF circle(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        QPainterPath arc;
        arc.arcMoveTo(circle, 90);
        arc.arcTo(circle, 90, 90);
        painter.strokePath(arc, pen);
    };
    quarter(2.5, QPen(CornerRim, 1));
    quarter(2, QPen(Outline, 1.25));
    return corner;
}

} // namespace

Style::Style() : QProxyStyle(QStringLiteral("Fusion")) {}

QIcon Style::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                          const QWidget *widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton &&
        standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The widget decides the direction of the arrows; it may be gone when the icon is drawn.
    const QPointer<const QWidget> asking(widget);
    return QIcon(new DeferredIconEngine([this, standardIcon, asking] {
        return QProxyStyle::standardIcon(standardIcon, nullptr, asking.data());
    }));
}

const QPixmap &Style::GroupBoxFrame() const {
    if (GroupBoxFrame_.isNull()) {
        // Drawn at one pixel a pixel; on a denser screen it is scaled up as a whole, as Fusion's
        // picture is, so that the frame looks the same at every scale.
        QPixmap frame(Side, Side);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        const QRect box(1, 1, Side - 1, Side - 1); // the outline's outer edge
        // Between the corners: the tint inside, the outline along the edges, the shadow line
        // inside the outline.
        painter.fillRect(box.adjusted(1, Corner, -1, -Corner), Tint);
        painter.fillRect(
            QRect(box.left() + Corner, box.top() + 1, box.width() - 2 * Corner, Corner - 1), Tint);
        painter.fillRect(QRect(box.left() + Corner, box.bottom() - Corner + 1,
                               box.width() - 2 * Corner, Corner - 1),
                         Tint);
        const int along = box.width() - 2 * Corner;
        for (const auto &[edge, inside] :
             {std::pair{box.top(), box.top() + 1}, {box.bottom(), box.bottom() - 1}}) {
            painter.fillRect(QRect(box.left() + Corner, edge, along, 1), Outline);
            painter.fillRect(QRect(box.left() + Corner, inside, along, 1), Shadow);
        }
        for (const auto &[edge, inside] :
             {std::pair{box.left(), box.left() + 1}, {box.right(), box.right() - 1}}) {
            painter.fillRect(QRect(edge, box.top() + Corner, 1, along), Outline);
            painter.fillRect(QRect(inside, box.top() + Corner, 1, along), Shadow);
        }
        // Each corner is the top left one turned over.
        const QImage corner = TopLeftCorner();
        for (const bool right : {false, true})
            for (const bool bottom : {false, true})
                painter.drawImage(right ? box.right() - Corner + 1 : box.left(),
                                  bottom ? box.bottom() - Corner + 1 : box.top(),
                                  corner.mirrored(right, bottom));
        painter.end();
        GroupBoxFrame_ = frame;
    }
    return GroupBoxFrame_;
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                          const QWidget *widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame starts below the title; a box without title and check box has it nearly at its
    // top.
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    const bool bare = box && !box->isCheckable() && box->title().isEmpty();
    // (The check box's height as Fusion asks for it: without the option, so at the default
    // resolution.)
    const int top =
        bare ? TitleGap
             : qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) +
                   TitleGap;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0),
                      QMargins(Margin, Margin, Margin, Margin), GroupBoxFrame());
}

} // namespace forms
