#pragma once

#include "VelSVGDefineElement.h"

// Placeholder: the method vocabulary comes with the definition-language work.
class VEL_EXPORT VelSVGDefinePoint : public VelSVGDefineElement
{
    Q_OBJECT

public:
    VelSVGDefinePoint(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QPointF getPoint() const { return point; }

private:
    QPointF point;
};
