/*
 * Keeps an ellipse as a centre and two radii and adds it to a new path on each build. Position
 * edits touch the centre alone, and names other than "Point" go on to the base.
 */
#include "VelSVGPartEllipse.h"

#include "VelValue.h"

// The order must match NumericAttribute, whose values are the indexes used by the constructor.
const QString VelSVGPartEllipse::numericAttributes[] = {QStringLiteral("cx"), QStringLiteral("cy"),
                                                        QStringLiteral("rx"), QStringLiteral("ry")};

VelSVGPartEllipse::VelSVGPartEllipse(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
    radiusX = readFloat(numericAttributes[Rx]);
    radiusY = readFloat(numericAttributes[Ry]);
    centre = QPointF(readFloat(numericAttributes[Cx]), readFloat(numericAttributes[Cy]));
}

QVariant VelSVGPartEllipse::getParameters(QString name)
{
    if (name == QLatin1String("Point"))
        return centre;
    return VelSVGPartElement::getParameters(name);
}

void VelSVGPartEllipse::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("Point")) {
        const QPointF p = value.toPointF();
        if (value.canConvert<QPointF>() && VelValue::finite(p))
            centre = p;
        return;
    }
    VelSVGPartElement::setParameters(name, value);
}

void VelSVGPartEllipse::editPosTran(QPointF offset)
{
    const QPointF moved = centre + offset;
    // Two finite numbers can add up to infinity; the whole move is then dropped, so x and y never
    // shift separately.
    if (VelValue::finite(moved))
        centre = moved;
}

QPainterPath* VelSVGPartEllipse::buildProcess(QMatrix)
{
    QPainterPath* out = resetPath();
    out->addEllipse(centre, radiusX, radiusY);
    return out;
}
