#pragma once

#include "VelSVGPartElement.h"

#include <QVector>

/// A "line": its two end points as a point list ("Points", "PointIndex").
class VelSVGPartSingleline : public VelSVGPartElement
{
    Q_OBJECT

public:
    /// The attributes read as plain numbers ("x1", "y1", "x2", "y2"), indexed by NumericAttribute; the
    /// part-tag row states the same list.
    enum NumericAttribute
    {
        X1,
        Y1,
        X2,
        Y2
    };
    static const QString numericAttributes[4];

    /// Reads the numeric attributes.
    VelSVGPartSingleline(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// "Points": both end points.
    QVariant getParameters(QString name) override;
    /// "Points", as getParameters() answers it.
    const QVector<QPointF>* pointsParameter() const override { return &points; }
    /// "PointIndex" replaces one end point.
    void setParameters(QString name, QVariant value) override;
    /// The segment, in template coordinates (the matrix is not applied).
    QPainterPath* buildProcess(QMatrix matrix) override;

    /// The two end points.
    const QVector<QPointF>& getPoints() const { return points; }

private:
    QVector<QPointF> points;
};
