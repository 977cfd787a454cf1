#pragma once

#include "VelSVGPartElement.h"

// An "ellipse": centre and two radii; parameter "Point" (the radii are set
// through the accessors by edit actions, not by parameter).
class VEL_EXPORT VelSVGPartEllipse : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartEllipse(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QVariant getParameters(QString name) override;
    void setParameters(QString name, QVariant value) override;
    void editPosTran(QPointF offset) override;
    QPainterPath* buildProcess(QMatrix matrix) override;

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
