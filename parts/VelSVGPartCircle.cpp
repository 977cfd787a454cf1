/*
 * Keeps a circle as a centre and a radius and draws it as an ellipse with two equal radii. Edits
 * change the fields alone, so the outline stays as it was until buildProcess() runs again.
 */
#include "VelSVGPartCircle.h"

#include "VelValue.h"

#include <cmath>

const QString VelSVGPartCircle::numericAttributes[] = {QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("r")};

VelSVGPartCircle::VelSVGPartCircle(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
    setObjectName(QStringLiteral("VelSVGPartCircle"));
    radius = readFloat(numericAttributes[R]);
    centre = QPointF(readFloat(numericAttributes[Cx]), readFloat(numericAttributes[Cy]));
}

QVariant VelSVGPartCircle::getParameters(QString name)
{
    if (name == QLatin1String("Point"))
        return centre;
    if (name == QLatin1String("Radius"))
        return radius;
    return VelSVGPartElement::getParameters(name);
}

void VelSVGPartCircle::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("Point")) {
        // toPointF() gives (0, 0) for a variant that holds no point, hence the canConvert() test:
        // a wrong type must not move the circle to the origin.
        const QPointF p = value.toPointF();
        if (value.canConvert<QPointF>() && VelValue::finite(p))
            centre = p;
        return;
    }
    if (name == QLatin1String("Radius")) {
        bool ok = false;
        const float r = value.toFloat(&ok);
        // Text such as "inf" converts with ok set, so finiteness needs its own test.
        if (ok && std::isfinite(r))
            radius = r;
        return;
    }
    VelSVGPartElement::setParameters(name, value);
}

void VelSVGPartCircle::editPosTran(QPointF offset)
{
    const QPointF moved = centre + offset;
    if (VelValue::finite(moved))
        centre = moved;
}

QPainterPath* VelSVGPartCircle::buildProcess(QMatrix)
{
    QPainterPath* out = resetPath();
    out->addEllipse(centre, radius, radius);
    return out;
}
