#include "VelSVGPartSingleline.h"

#include "VelSVGPointList.h"

VelSVGPartSingleline::VelSVGPartSingleline(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
    points = {QPointF(readFloat(QStringLiteral("x1")), readFloat(QStringLiteral("y1"))),
              QPointF(readFloat(QStringLiteral("x2")), readFloat(QStringLiteral("y2")))};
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
    if (points.size() >= 2) {
        out->moveTo(points.at(0));
        out->lineTo(points.at(1));
    }
    return out;
}
