#pragma once

#include "VelSVGPartElement.h"

/// A "circle": centre and radius, parameters "Point" and "Radius". Its object
/// name "VelSVGPartCircle" is the type tag by which definitions find circles.
class VelSVGPartCircle : public VelSVGPartElement
{
    Q_OBJECT

public:
    /// The attributes read as plain numbers ("cx", "cy", "r"), indexed by NumericAttribute; the
    /// part-tag row states the same list.
    enum NumericAttribute
    {
        Cx,
        Cy,
        R
    };
    static const QString numericAttributes[3];

    /// Reads the numeric attributes.
    VelSVGPartCircle(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// "Point": the centre; "Radius": the radius.
    QVariant getParameters(QString name) override;
    /// "Point" sets the centre, "Radius" the radius.
    void setParameters(QString name, QVariant value) override;
    /// Moves the centre.
    void editPosTran(QPointF offset) override;
    /// The circle, in template coordinates (the matrix is not applied).
    QPainterPath* buildProcess(QMatrix matrix) override;

    /// The centre.
    QPointF getCentre() const { return centre; }
    /// The radius.
    float getRadius() const { return radius; }
    /// Sets the radius (the radius edit actions).
    void setRadius(float value) { radius = value; }

private:
    float radius = 0.0f;
    QPointF centre;
};
