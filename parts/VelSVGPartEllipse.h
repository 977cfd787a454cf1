#pragma once

#include "VelSVGPartElement.h"

/// An "ellipse": centre and two radii; parameter "Point" (the radii are set
/// through the accessors by edit actions, not by parameter).
class VelSVGPartEllipse : public VelSVGPartElement
{
    Q_OBJECT

public:
    /// The attributes read as plain numbers ("cx", "cy", "rx", "ry"), indexed by NumericAttribute; the
    /// part-tag row states the same list.
    enum NumericAttribute
    {
        Cx,
        Cy,
        Rx,
        Ry
    };
    static const QString numericAttributes[4];

    /// Reads the numeric attributes.
    VelSVGPartEllipse(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// "Point": the centre.
    QVariant getParameters(QString name) override;
    /// "Point" sets the centre.
    void setParameters(QString name, QVariant value) override;
    /// Moves the centre.
    void editPosTran(QPointF offset) override;
    /// The ellipse, in template coordinates (the matrix is not applied).
    QPainterPath* buildProcess(QMatrix matrix) override;

    /// The centre.
    QPointF getCentre() const { return centre; }
    /// The x radius.
    float getRadiusX() const { return radiusX; }
    /// The y radius.
    float getRadiusY() const { return radiusY; }
    /// Sets the x radius (edit action "posEllipseA").
    void setRadiusX(float value) { radiusX = value; }
    /// Sets the y radius (edit action "posEllipseB").
    void setRadiusY(float value) { radiusY = value; }

private:
    float radiusX = 0.0f;
    float radiusY = 0.0f;
    QPointF centre;
};
