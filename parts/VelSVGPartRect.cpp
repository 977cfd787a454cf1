#include "VelSVGPartRect.h"

VelSVGPartRect::VelSVGPartRect(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
    rect = QRectF(readFloat(QStringLiteral("x")), readFloat(QStringLiteral("y")), readFloat(QStringLiteral("width")),
                  readFloat(QStringLiteral("height")));
}

QPainterPath* VelSVGPartRect::buildProcess(QMatrix)
{
    QPainterPath* out = resetPath();
    out->addRect(rect);
    return out;
}
