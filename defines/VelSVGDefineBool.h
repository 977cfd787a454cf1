#pragma once

#include "VelSVGDefineElement.h"

// Placeholder: the method vocabulary comes with the definition-language work.
class VEL_EXPORT VelSVGDefineBool : public VelSVGDefineElement
{
    Q_OBJECT

public:
    VelSVGDefineBool(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
};
