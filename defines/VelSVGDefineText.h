#pragma once

#include "VelSVGDefineElement.h"

// Placeholder: the method vocabulary comes with the definition-language work.
class VEL_EXPORT VelSVGDefineText : public VelSVGDefineElement
{
    Q_OBJECT

public:
    VelSVGDefineText(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QRectF getBoundingBox();
};
