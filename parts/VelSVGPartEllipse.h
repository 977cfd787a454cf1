#pragma once

#include "VelSVGPartElement.h"

// Placeholder: geometry, parameters and outline come with the drawing-parts work.
class VEL_EXPORT VelSVGPartEllipse : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartEllipse(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QPointF getCentre() const { return centre; }
    float getRadiusX() const { return radiusX; }
    float getRadiusY() const { return radiusY; }
    void setRadiusX(float value) { radiusX = value; }
    void setRadiusY(float value) { radiusY = value; }

private:
    float radiusX = 0.0f;
    float radiusY = 0.0f;
    QPointF centre;
};
