#pragma once

#include "VelSVGPartElement.h"

// Placeholder: geometry, parameters and outline come with the drawing-parts work.
class VEL_EXPORT VelSVGPartPath : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartPath(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
};
