#pragma once

#include "VelSVGPartElement.h"

#include <QVector>

/// A "polyline": the points of its "points" attribute as a point list
/// ("Points", "PointIndex").
class VelSVGPartPolyline : public VelSVGPartElement
{
    Q_OBJECT

public:
    /// Reads "points": "x,y" pairs separated by single blanks.
    VelSVGPartPolyline(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// "Points": the point list.
    QVariant getParameters(QString name) override;
    /// "Points", as getParameters() answers it.
    const QVector<QPointF>* pointsParameter() const override { return &points; }
    /// "PointIndex" replaces one point.
    void setParameters(QString name, QVariant value) override;
    /// The open polyline, in template coordinates; empty with fewer than two points.
    QPainterPath* buildProcess(QMatrix matrix) override;

    /// The points.
    const QVector<QPointF>& getPoints() const { return points; }

protected:
    QVector<QPointF> points;
};
