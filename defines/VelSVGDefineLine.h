#pragma once

#include "VelSVGDefineElement.h"

// Placeholder: the method vocabulary comes with the definition-language work.
class VEL_EXPORT VelSVGDefineLine : public VelSVGDefineElement
{
    Q_OBJECT

public:
    VelSVGDefineLine(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
};
