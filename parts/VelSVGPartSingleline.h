#pragma once

#include "VelSVGPartElement.h"

#include <QVector>

// A "line": its two end points as a point list ("Points", "PointIndex").
class VEL_EXPORT VelSVGPartSingleline : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartSingleline(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QVariant getParameters(QString name) override;
    const QVector<QPointF>* pointsParameter() const override { return &points; }
    void setParameters(QString name, QVariant value) override;
    QPainterPath* buildProcess(QMatrix matrix) override;

    const QVector<QPointF>& getPoints() const { return points; }

private:
    QVector<QPointF> points;
};
