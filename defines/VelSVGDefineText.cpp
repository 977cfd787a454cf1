#include "VelSVGDefineText.h"

VelSVGDefineText::VelSVGDefineText(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_)
{
}

QRectF VelSVGDefineText::getBoundingBox()
{
    return QRectF(QPointF(), QSizeF(5, 5));
}
