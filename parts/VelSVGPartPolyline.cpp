/*
 * Splits the "points" text into a point list once, then joins the points by straight lines on each
 * build. Parameter calls try the point list first and fall back to the base for other names.
 */
#include "VelSVGPartPolyline.h"

#include "VelNumber.h"
#include "VelSVGPointList.h"

VelSVGPartPolyline::VelSVGPartPolyline(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
    // Pairs are separated by single blanks and x from y by a comma; a piece
    // without a comma has no y and is skipped.
    const QString text = readString(QStringLiteral("points"));
    // The pieces refer into text without copying it, so text must outlive them. Two blanks in a
    // row give an empty piece, which has no comma and is skipped.
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char(' '));
    for (const QStringRef& piece : pieces) {
        const int comma = piece.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        const int next = piece.indexOf(QLatin1Char(','), comma + 1);
        const QStringRef x = piece.left(comma);
        // A second comma ends y: "3,4,5" has comma = 1 and next = 3, so y is "4". Without one, -1
        // takes the rest.
        const QStringRef y = piece.mid(comma + 1, next < 0 ? -1 : next - comma - 1);
        points.append(QPointF(velToFloat(x.toString()), velToFloat(y.toString())));
    }
}

QVariant VelSVGPartPolyline::getParameters(QString name)
{
    QVariant value;
    if (VelSVGPointList::getParameter(points, name, value))
        return value;
    return VelSVGPartElement::getParameters(name);
}

void VelSVGPartPolyline::setParameters(QString name, QVariant value)
{
    if (!VelSVGPointList::setParameter(points, name, value))
        VelSVGPartElement::setParameters(name, value);
}

QPainterPath* VelSVGPartPolyline::buildProcess(QMatrix)
{
    QPainterPath* out = resetPath();
    if (points.size() < 2)
        return out;
    out->moveTo(points.at(0));
    for (int i = 1; i < points.size(); ++i)
        out->lineTo(points.at(i));
    return out;
}
