/*
 * Pulls values, points and moved boxes to the nearest grid line within reach, each axis on its
 * own, and otherwise leaves them as they are.
 */
#include "VelBoardSnap.h"

#include <cmath>
#include <initializer_list>

namespace {

// How far `value` must move to reach the nearest grid line.
qreal correction(qreal value, qreal step)
{
    // With step 10, the value 23 gives 20 - 23 = -3.
    return std::round(value / step) * step - value;
}

// The smallest correction of the candidates that stays within reach; 0 for none.
qreal nearestCorrection(std::initializer_list<qreal> values, qreal reach, qreal step)
{
    qreal best = 0;
    qreal bestSize = reach;
    bool found = false;
    for (qreal v : values) {
        const qreal c = correction(v, step);
        // `found` lets the first candidate beat the initial 0. Edges 12 and 39 with step 10 and
        // reach 3 give -2 and 1, so 1 wins.
        if (std::isfinite(c) && std::abs(c) <= bestSize && (!found || std::abs(c) < std::abs(best))) {
            best = c;
            bestSize = std::abs(c);
            found = true;
        }
    }
    return best;
}

} // namespace

qreal VelBoardSnap::snapValue(qreal value, qreal reach, qreal step)
{
    // Also catches a NaN step, and avoids dividing by zero.
    if (!(step > 0))
        return value;
    return value + nearestCorrection({value}, reach, step);
}

QPointF VelBoardSnap::snapPoint(const QPointF& point, qreal reach, qreal step)
{
    return QPointF(snapValue(point.x(), reach, step), snapValue(point.y(), reach, step));
}

QPointF VelBoardSnap::snapOffset(const QRectF& box, const QPointF& offset, qreal reach, qreal step)
{
    if (!(step > 0))
        return offset;
    const QRectF moved = box.translated(offset);
    return offset + QPointF(nearestCorrection({moved.left(), moved.right()}, reach, step),
                            nearestCorrection({moved.top(), moved.bottom()}, reach, step));
}
