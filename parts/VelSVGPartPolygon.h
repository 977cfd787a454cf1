#pragma once

#include "VelSVGPartPolyline.h"

// A "polygon": a polyline closed by a segment back to its first point. Its
// points are not exposed as parameters: only "ID" is answered.
class VEL_EXPORT VelSVGPartPolygon : public VelSVGPartPolyline
{
    Q_OBJECT

public:
    VelSVGPartPolygon(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QVariant getParameters(QString name) override;
    const QVector<QPointF>* pointsParameter() const override { return nullptr; }
    void setParameters(QString name, QVariant value) override;
    QPainterPath* buildProcess(QMatrix matrix) override;
};
