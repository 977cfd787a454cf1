#include "VelOutlineStroke.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// A line far longer than the device is split no further than this.
constexpr qreal maxParts = 256;

struct Segment
{
    QPointF start;
    QPointF c1;
    QPointF c2;
    QPointF end;
    bool curve;

    void addTo(QPainterPath& path) const
    {
        if (curve)
            path.cubicTo(c1, c2, end);
        else
            path.lineTo(end);
    }

    // The control polygon: never shorter than the curve.
    qreal length(const QTransform& t) const
    {
        if (!curve)
            return QLineF(t.map(start), t.map(end)).length();
        return QLineF(t.map(start), t.map(c1)).length() + QLineF(t.map(c1), t.map(c2)).length() +
               QLineF(t.map(c2), t.map(end)).length();
    }
};

} // namespace

void VelOutlineStroke::draw(QPainter* painter, const QPainterPath& outline)
{
    const int count = outline.elementCount();
    if (count <= directElements) {
        painter->drawPath(outline);
        return;
    }
    const QTransform device = painter->combinedTransform();
    QPen pen = painter->pen();
    const bool dashed = pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen;
    const qreal dashUnit = pen.widthF() > 0 ? pen.widthF() : 1;
    const qreal dashStart = pen.dashOffset();

    QPainterPath piece;
    int pieceSegments = 0;
    qreal pieceDevice = 0;
    qreal travelled = 0; // along the current subpath, before the piece's first segment
    qreal pieceTravel = 0;
    QPointF current;
    Segment lastSegment{QPointF(), QPointF(), QPointF(), QPointF(), false};
    qreal lastDevice = 0;
    qreal lastLength = 0;
    auto flush = [&]() {
        if (pieceSegments == 0)
            return;
        if (dashed) {
            pen.setDashOffset(dashStart + travelled / dashUnit);
            painter->setPen(pen);
        }
        painter->drawPath(piece);
    };

    const auto addSegment = [&](const Segment& s, qreal deviceLength) {
        const qreal length = s.length(QTransform());
        if (pieceSegments > 0 && (pieceSegments >= pieceElements || pieceDevice + deviceLength > pieceLength)) {
            // The new piece starts with the last segment of this one, which
            // carries the join to the segment that follows.
            flush();
            const Segment& previous = lastSegment;
            piece = QPainterPath();
            piece.moveTo(previous.start);
            previous.addTo(piece);
            pieceSegments = 1;
            pieceDevice = lastDevice;
            travelled += pieceTravel - lastLength;
            pieceTravel = lastLength;
        }
        s.addTo(piece);
        ++pieceSegments;
        pieceDevice += deviceLength;
        pieceTravel += length;
        lastSegment = s;
        lastDevice = deviceLength;
        lastLength = length;
    };

    for (int i = 0; i < count;) {
        const QPainterPath::Element e = outline.elementAt(i);
        if (e.isMoveTo()) {
            flush();
            piece = QPainterPath();
            piece.moveTo(e);
            pieceSegments = 0;
            pieceDevice = 0;
            travelled = 0;
            pieceTravel = 0;
            current = e;
            ++i;
            continue;
        }
        Segment whole{current, QPointF(), QPointF(), e, false};
        if (e.isCurveTo() && i + 2 < count) {
            whole = {current, e, outline.elementAt(i + 1), outline.elementAt(i + 2), true};
            i += 3;
        } else {
            i += e.isCurveTo() ? count : 1; // a curve without its data ends the outline
        }
        current = whole.end;
        // A line longer than a quarter piece is drawn as collinear parts, which
        // stroke the same; one long line would cost the square of its length.
        const qreal wholeDevice = whole.length(device);
        const int parts = whole.curve || !(wholeDevice > pieceLength / 4)
                              ? 1
                              : int(std::min<qreal>(std::ceil(wholeDevice / (pieceLength / 4)), maxParts));
        for (int k = 1; k <= parts; ++k) {
            Segment s = whole;
            if (parts > 1) {
                s.start = whole.start + (whole.end - whole.start) * (qreal(k - 1) / parts);
                if (k < parts)
                    s.end = whole.start + (whole.end - whole.start) * (qreal(k) / parts);
            }
            addSegment(s, parts > 1 ? wholeDevice / parts : wholeDevice);
        }
    }
    flush();
    if (dashed) {
        pen.setDashOffset(dashStart);
        painter->setPen(pen);
    }
}
