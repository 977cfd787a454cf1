#pragma once

#include "VelSVGPartElement.h"

// Placeholder: geometry, parameters and outline come with the drawing-parts work.
class VEL_EXPORT VelSVGPartSingleline : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartSingleline(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
};
