#pragma once

#include "VelSVGDefineElement.h"

// Placeholder: the method vocabulary comes with the definition-language work.
class VEL_EXPORT VelSVGDefineCircle : public VelSVGDefineElement
{
    Q_OBJECT

public:
    VelSVGDefineCircle(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
};
