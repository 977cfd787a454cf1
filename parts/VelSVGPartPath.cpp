/*
 * Parses the path data once into points and operations, then replays the operations on every
 * build, looking the points up by index. Edits go to the point list, while the operations stay as
 * the constructor read them. A build maps the points on the way out and does not change the stored
 * ones.
 */
#include "VelSVGPartPath.h"

#include "VelSVGPointList.h"
#include "VelValue.h"

VelSVGPartPath::VelSVGPartPath(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
    setObjectName(QStringLiteral("VelSVGPartPath"));
    VelPathDataReader::read(readString(QStringLiteral("d")), points, operations);
    // Appending can leave spare capacity, which is given back now that both lists are complete.
    points.squeeze();
    operations.squeeze();
}

QVariant VelSVGPartPath::getParameters(QString name)
{
    QVariant value;
    if (VelSVGPointList::getParameter(points, name, value))
        return value;
    return VelSVGPartElement::getParameters(name);
}

void VelSVGPartPath::setParameters(QString name, QVariant value)
{
    if (!VelSVGPointList::setParameter(points, name, value))
        VelSVGPartElement::setParameters(name, value);
}

void VelSVGPartPath::editPosTran(QPointF offset)
{
    if (!VelValue::finite(offset))
        return;
    for (QPointF& point : points) {
        const QPointF moved = point + offset;
        // Each point is tested by itself: one whose sum overflows stays where it is while the
        // others move.
        if (VelValue::finite(moved))
            point = moved;
    }
}

QPainterPath* VelSVGPartPath::buildProcess(QMatrix m)
{
    using Op = VelPathDataReader::Op;
    QPainterPath* out = resetPath();
    out->setFillRule(Qt::WindingFill);
    // A matrix with non-finite entries maps to non-finite points, which are
    // left out rather than handed to the path.
    QPointF start;
    for (const VelPathDataReader::Operation& operation : qAsConst(operations)) {
        switch (operation.op) {
        case Op::Move: {
            const QPointF p = m.map(points.at(operation.first));
            if (!VelValue::finite(p))
                break;
            // The start is kept already mapped, since Close uses it as it is. A skipped move
            // leaves the earlier start in force.
            start = p;
            out->moveTo(p);
            break;
        }
        case Op::Line: {
            const QPointF p = m.map(points.at(operation.first));
            if (VelValue::finite(p))
                out->lineTo(p);
            break;
        }
        case Op::Curve: {
            const QPointF c1 = m.map(points.at(operation.first));
            const QPointF c2 = m.map(points.at(operation.first + 1));
            // With first = 4 and count = 6 the curve uses points 4, 5 and 6; points 7 to 9 stay in
            // the list undrawn.
            const QPointF end = m.map(points.at(operation.first + 2));
            if (VelValue::finite(c1) && VelValue::finite(c2) && VelValue::finite(end))
                out->cubicTo(c1, c2, end);
            break;
        }
        case Op::Close:
            // After a move to (1, 1) and lines to (5, 1) and (5, 5), this adds the segment from
            // (5, 5) to (1, 1).
            out->lineTo(start);
            break;
        }
    }
    return out;
}

QPointF VelSVGPartPath::getIndexPoint(int index) const
{
    return index >= 0 && index < points.size() ? points.at(index) : QPointF();
}

QList<QMap<QString, QVariant>> VelSVGPartPath::getOperations() const
{
    return VelPathDataReader::operationMaps(operations);
}
