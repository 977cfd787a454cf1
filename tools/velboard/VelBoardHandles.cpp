/*
 * Finds, measures and paints the handles drawn over board items, and picks their cursors. at()
 * decides which handle a position takes, paint() draws one, and extent() gives the area to
 * repaint; they all work from the handle's centre and the diameters in the header. Colours are
 * worked out anew in each paint() from highContrast() and accent(), so a changed theme shows at
 * the next repaint.
 */
#include "VelBoardHandles.h"

#include <QGuiApplication>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Relative luminance as the contrast rules of the web define it.
qreal luminance(const QColor& c)
{
    const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // Black gives 0 and white gives 1, the two ends that highContrast() compares.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QCursor rotateCursor()
{
    // Qt has no turning cursor: an open circle with an arrow head.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arc;
    arc.arcMoveTo(QRectF(4, 4, 16, 16), 90);
    // Qt counts angles counter-clockwise from three o'clock. The arc starts at the top, (12, 4),
    // and sweeps 270 degrees by way of the left and the bottom to (20, 12), leaving the upper
    // right quarter open for the head.
    arc.arcTo(QRectF(4, 4, 16, 16), 90, 270);
    QPainterPath head;
    head.moveTo(12, 0);
    head.lineTo(17, 4);
    head.lineTo(12, 8);
    head.closeSubpath();
    // White goes first with the wider pen, so a rim of it stays visible around the black and the
    // cursor shows on dark and light ground.
    for (const auto& [colour, width] : {std::pair<QColor, qreal>(Qt::white, 4), {Qt::black, 2}}) {
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arc);
        painter.setBrush(colour);
        painter.drawPath(head);
    }
    return QCursor(pixmap, 12, 12);
}

} // namespace

// The result points into `handles`, so it is good only while that vector lives and is not changed.
const VelBoardHandles::Handle* VelBoardHandles::at(const QVector<Handle>& handles, const QPointF& position)
{
    const Handle* best = nullptr;
    // Starting at the hit radius, 20, rules out anything farther away. A position exactly on the
    // rim still counts, and of two handles equally near the later one in the list wins.
    qreal bestDistance = hitDiameter / 2;
    for (const Handle& handle : handles) {
        const qreal d = QLineF(handle.centre, position).length();
        if (d <= bestDistance) {
            best = &handle;
            bestDistance = d;
        }
    }
    return best;
}

bool VelBoardHandles::highContrast()
{
#ifdef Q_OS_WIN
    HIGHCONTRASTW setting = {};
    setting.cbSize = sizeof(setting);
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0))
        return (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
#endif
    // Elsewhere a high-contrast theme shows as a palette of extremes.
    const QPalette palette = QGuiApplication::palette();
    const qreal a = luminance(palette.color(QPalette::Window));
    const qreal b = luminance(palette.color(QPalette::WindowText));
    // Black on white gives 1.05 / 0.05 = 21. Dark grey #222222 on white gives about 16 and stays
    // below the limit. Taking max and min makes light and dark themes count alike.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 19.0;
}

QColor VelBoardHandles::accent()
{
    return highContrast() ? QGuiApplication::palette().color(QPalette::Highlight) : QColor(30, 120, 220);
}

QRectF VelBoardHandles::extent(const Handle& handle)
{
    // 8 + 3 = 11, so a square of 22. The spare 3 covers half of the widest pen in paint(), 2.5,
    // and must grow if that pen does.
    const qreal r = highlightedDiameter / 2 + 3;
    return QRectF(handle.centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
}

void VelBoardHandles::paint(QPainter* painter, const Handle& handle, Look look)
{
    const bool contrast = highContrast();
    const QColor ink = contrast ? QGuiApplication::palette().color(QPalette::WindowText) : QColor(20, 30, 50);
    const QColor paper = contrast ? QGuiApplication::palette().color(QPalette::Window) : QColor(Qt::white);
    QColor fill = handle.kind == Kind::ControlPoint ? QColor(255, 196, 0) : paper;
    if (contrast)
        fill = handle.kind == Kind::ControlPoint ? accent() : paper;
    if (look == Look::Highlighted)
        fill = accent();
    const qreal d = look == Look::Highlighted ? highlightedDiameter : drawnDiameter;
    const QRectF box(handle.centre - QPointF(d / 2, d / 2), QSizeF(d, d));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (look == Look::Faint)
        painter->setOpacity(0.35);
    // A light halo under a dark outline stands out on any drawing.
    for (int pass = 0; pass < 2; ++pass) {
        // Half of each pen lies outside the shape: 2 for the halo and 0.75 for the outline, which
        // leaves 1.25 of light rim.
        painter->setPen(pass == 0 ? QPen(paper, contrast ? 5 : 4) : QPen(ink, contrast ? 2.5 : 1.5));
        painter->setBrush(pass == 0 ? QBrush(Qt::NoBrush) : QBrush(fill));
        if (handle.kind == Kind::Scale)
            painter->drawRect(box);
        else
            painter->drawEllipse(box);
    }
    painter->restore();
}

QCursor VelBoardHandles::cursor(Kind kind)
{
    switch (kind) {
    case Kind::ControlPoint:
        return QCursor(Qt::PointingHandCursor);
    case Kind::Rotate: {
        // Built on first use, since a QPixmap needs the running application, and then shared by
        // later calls.
        static const QCursor turning = rotateCursor();
        return turning;
    }
    case Kind::Scale:
        return QCursor(Qt::SizeFDiagCursor);
    }
    return QCursor(Qt::ArrowCursor);
}
