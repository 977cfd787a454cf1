/*
 * Holds a position that changes only through a write to "Point"; a drag step gets this stored
 * value back, whatever target it asks for.
 */
#include "VelSVGDefineCustomizePoint.h"

#include "VelValue.h"

VelSVGDefineCustomizePoint::VelSVGDefineCustomizePoint(VelVectorium* engine_, VelDisciplineItem* item_,
                                                       QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_)
{}

QVariant VelSVGDefineCustomizePoint::getParameters(QString name)
{
    if (name == QLatin1String("Point"))
        return point;
    return VelSVGDefineElement::getParameters(name);
}

void VelSVGDefineCustomizePoint::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("Point")) {
        // A variant that holds no point converts to (0, 0), which is finite and so is stored.
        const QPointF p = value.toPointF();
        if (VelValue::finite(p))
            point = p;
        return;
    }
    VelSVGDefineElement::setParameters(name, value);
}

QPointF VelSVGDefineCustomizePoint::editProcess(QPointF)
{
    return point;
}
