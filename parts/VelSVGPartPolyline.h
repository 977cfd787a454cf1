#pragma once

#include "VelSVGPartElement.h"

#include <QVector>

// A "polyline": the points of its "points" attribute as a point list
// ("Points", "PointIndex").
class VEL_EXPORT VelSVGPartPolyline : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartPolyline(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QVariant getParameters(QString name) override;
    const QVector<QPointF>* pointsParameter() const override { return &points; }
    void setParameters(QString name, QVariant value) override;
    QPainterPath* buildProcess(QMatrix matrix) override;

    const QVector<QPointF>& getPoints() const { return points; }

protected:
    QVector<QPointF> points;
};
