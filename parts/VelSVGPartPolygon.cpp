/*
 * Takes reading and building from the polyline and adds the closing segment.
 */
#include "VelSVGPartPolygon.h"

VelSVGPartPolygon::VelSVGPartPolygon(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartPolyline(engine_, item_, element_)
{}

QVariant VelSVGPartPolygon::getParameters(QString name)
{
    // The call skips VelSVGPartPolyline on purpose: its version would answer "Points".
    return VelSVGPartElement::getParameters(name);
}

void VelSVGPartPolygon::setParameters(QString name, QVariant value)
{
    VelSVGPartElement::setParameters(name, value);
}

QPainterPath* VelSVGPartPolygon::buildProcess(QMatrix matrix)
{
    QPainterPath* out = VelSVGPartPolyline::buildProcess(matrix);
    // An explicit closing segment, not a closed subpath.
    if (points.size() >= 2)
        out->lineTo(points.at(0));
    // The pointer is the part's own path, which the polyline build has just reset.
    return out;
}
