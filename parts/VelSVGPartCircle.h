#pragma once

#include "VelSVGPartElement.h"

// Placeholder: geometry, parameters and outline come with the drawing-parts work.
class VEL_EXPORT VelSVGPartCircle : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartCircle(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QPointF getCentre() const { return centre; }
    float getRadius() const { return radius; }
    void setRadius(float value) { radius = value; }

private:
    float radius = 0.0f;
    QPointF centre;
};
