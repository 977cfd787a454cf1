#pragma once

#include "VelSVGPartElement.h"

// A "circle": centre and radius, parameters "Point" and "Radius". Its object
// name "VelSVGPartCircle" is the type tag by which definitions find circles.
class VEL_EXPORT VelSVGPartCircle : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartCircle(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QVariant getParameters(QString name) override;
    void setParameters(QString name, QVariant value) override;
    void editPosTran(QPointF offset) override;
    QPainterPath* buildProcess(QMatrix matrix) override;

    QPointF getCentre() const { return centre; }
    float getRadius() const { return radius; }
    void setRadius(float value) { radius = value; }

private:
    float radius = 0.0f;
    QPointF centre;
};
