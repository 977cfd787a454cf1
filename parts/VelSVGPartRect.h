#pragma once

#include "VelSVGPartElement.h"

// Placeholder: geometry, parameters and outline come with the drawing-parts work.
class VEL_EXPORT VelSVGPartRect : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartRect(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
};
