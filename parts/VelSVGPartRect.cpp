/*
 * Reads a rectangle once in the constructor and adds it unchanged to a new path on each build.
 */
#include "VelSVGPartRect.h"

// The entries must stay in NumericAttribute order, or the constructor would read one attribute in
// place of another.
const QString VelSVGPartRect::numericAttributes[] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
                                                     QStringLiteral("height")};

VelSVGPartRect::VelSVGPartRect(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
    rect = QRectF(readFloat(numericAttributes[X]), readFloat(numericAttributes[Y]), readFloat(numericAttributes[Width]),
                  readFloat(numericAttributes[Height]));
}

QPainterPath* VelSVGPartRect::buildProcess(QMatrix)
{
    QPainterPath* out = resetPath();
    out->addRect(rect);
    return out;
}
