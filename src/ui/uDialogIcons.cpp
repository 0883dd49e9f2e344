/*
 * Paints an icon in two passes on a transparent pixmap: first the shape, filled or outlined, then
 * the mark over it. All coordinates belong to a 100 x 100 grid that the painter scales to the
 * requested size. The second overload unpacks an IconPicture, converts its Windows colour and
 * calls the first.
 */
#include "ui/uDialogIcons.h"

#include "ui/uTColor.h"

#include <QPainter>
#include <QPainterPath>

namespace zunfo::ui {

QPixmap DrawIcon(IconShape shape, IconMark mark, int size, const QColor& color, bool filled) {
    QPixmap pm(size, size);
    // A new pixmap has undefined content, so it is cleared before the painter starts.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);  // draw on a 100 x 100 grid

    QPainterPath outline;
    switch (shape) {
    case IconShape::Circle: outline.addEllipse(QRectF(6, 6, 88, 88)); break;
    case IconShape::Box: outline.addRoundedRect(QRectF(8, 8, 84, 84), 16, 16); break;
    case IconShape::Triangle:
        outline.moveTo(50, 6);
        outline.lineTo(95, 90);
        outline.lineTo(5, 90);
        outline.closeSubpath();
        break;
    }
    const QColor markColor = filled ? QColor(Qt::white) : color;
    if (filled) {
        p.fillPath(outline, color);
    } else {
        // Half of the 7-unit pen falls outside the path: the circle from 6 to 94 paints from 2.5
        // to 97.5, still inside the grid.
        p.setPen(QPen(color, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(outline);
    }

    const double dy = shape == IconShape::Triangle ? 10 : 0;  // the triangle's centre sits low
    QPen pen(markColor, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (mark) {
    case IconMark::Cross:
        p.drawLine(QPointF(33, 33), QPointF(67, 67));
        p.drawLine(QPointF(67, 33), QPointF(33, 67));
        break;
    case IconMark::Check: {
        const QPointF pts[] = {{28, 52}, {44, 68}, {73, 35}};
        p.drawPolyline(pts, 3);
        break;
    }
    case IconMark::Exclamation:
        p.drawLine(QPointF(50, 26 + dy), QPointF(50, 56 + dy));
        // The dot is filled without a pen; the 11-unit pen would widen its radius from 6.5 to 12.
        p.setPen(Qt::NoPen);
        p.setBrush(markColor);
        p.drawEllipse(QPointF(50, 72 + dy), 6.5, 6.5);
        break;
    case IconMark::Info:
        p.drawLine(QPointF(50, 45), QPointF(50, 74));
        p.setPen(Qt::NoPen);
        p.setBrush(markColor);
        p.drawEllipse(QPointF(50, 28), 6.5, 6.5);
        break;
    case IconMark::Question: {
        // The hook is an open path, so it must be drawn while the brush is still empty, or its
        // inside would be filled as well.
        QPainterPath hook;
        hook.moveTo(34, 38);
        hook.cubicTo(34, 18, 66, 18, 66, 37);
        hook.cubicTo(66, 50, 50, 50, 50, 60);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(markColor);
        p.drawEllipse(QPointF(50, 76), 6.5, 6.5);
        break;
    }
    }
    return pm;
}

QPixmap DrawIcon(const IconPicture& picture, int size, bool filled) {
    return DrawIcon(picture.shape, picture.mark, size, FromTColor(picture.tcolor), filled);
}

}  // namespace zunfo::ui
