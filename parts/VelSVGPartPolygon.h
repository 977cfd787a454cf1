#pragma once

#include "VelSVGPartPolyline.h"

/// A "polygon": a polyline closed by a segment back to its first point. Its
/// points are not exposed as parameters: only "ID" is answered.
class VelSVGPartPolygon : public VelSVGPartPolyline
{
    Q_OBJECT

public:
    /// Reads "points" as the polyline does.
    VelSVGPartPolygon(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// Only "ID": the points are not readable.
    QVariant getParameters(QString name) override;
    /// None: a polygon answers no "Points".
    const QVector<QPointF>* pointsParameter() const override { return nullptr; }
    /// Only "ID": the points are not writable.
    void setParameters(QString name, QVariant value) override;
    /// The polyline and a segment back to its first point.
    QPainterPath* buildProcess(QMatrix matrix) override;
};
