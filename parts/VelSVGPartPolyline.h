#pragma once

#include "VelSVGPartElement.h"

// Placeholder: geometry, parameters and outline come with the drawing-parts work.
class VEL_EXPORT VelSVGPartPolyline : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartPolyline(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
};
