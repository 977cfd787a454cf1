#pragma once

#include "VelSVGPartElement.h"

// Placeholder: geometry, parameters and outline come with the drawing-parts work.
class VEL_EXPORT VelSVGPartEllipse : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartEllipse(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
};
