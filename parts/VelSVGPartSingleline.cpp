/*
 * Keeps a line as a list of two points, so that it can share the point-list parameter handling,
 * and draws the segment between them on each build. Names that the list does not handle go on to
 * the base.
 */
#include "VelSVGPartSingleline.h"

#include "VelSVGPointList.h"

const QString VelSVGPartSingleline::numericAttributes[] = {QStringLiteral("x1"), QStringLiteral("y1"),
                                                           QStringLiteral("x2"), QStringLiteral("y2")};

VelSVGPartSingleline::VelSVGPartSingleline(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
    // A missing attribute reads as 0, so with x2 = 8 alone the points are (0, 0) and (8, 0).
    points = {QPointF(readFloat(numericAttributes[X1]), readFloat(numericAttributes[Y1])),
              QPointF(readFloat(numericAttributes[X2]), readFloat(numericAttributes[Y2]))};
}

QVariant VelSVGPartSingleline::getParameters(QString name)
{
    QVariant value;
    if (VelSVGPointList::getParameter(points, name, value))
        return value;
    return VelSVGPartElement::getParameters(name);
}

void VelSVGPartSingleline::setParameters(QString name, QVariant value)
{
    if (!VelSVGPointList::setParameter(points, name, value))
        VelSVGPartElement::setParameters(name, value);
}

QPainterPath* VelSVGPartSingleline::buildProcess(QMatrix)
{
    QPainterPath* out = resetPath();
    // The size test keeps both at() calls within the list.
    if (points.size() >= 2) {
        out->moveTo(points.at(0));
        out->lineTo(points.at(1));
    }
    return out;
}
