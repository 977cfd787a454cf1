#pragma once

#include "VelSVGPartPolyline.h"

// Placeholder: geometry, parameters and outline come with the drawing-parts work.
class VEL_EXPORT VelSVGPartPolygon : public VelSVGPartPolyline
{
    Q_OBJECT

public:
    VelSVGPartPolygon(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
};
