#pragma once

#include "VelPathDataReader.h"
#include "VelSVGPartElement.h"

#include <QList>
#include <QMap>
#include <QVector>

/// A "path": the points of its "d" attribute in one indexed list and the
/// drawing operations that name them, so that definitions and edit actions
/// can move single points by index ("PointIndex") and the next build draws
/// the changed outline. Its object name "VelSVGPartPath" is the type tag by
/// which definitions find paths.
class VelSVGPartPath : public VelSVGPartElement
{
    Q_OBJECT

public:
    /// Reads the "d" attribute.
    VelSVGPartPath(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// "Points": the point list.
    QVariant getParameters(QString name) override;
    /// "Points", as getParameters() answers it.
    const QVector<QPointF>* pointsParameter() const override { return &points; }
    /// "PointIndex" replaces one point.
    void setParameters(QString name, QVariant value) override;
    /// Moves every point.
    void editPosTran(QPointF offset) override;
    /// Maps every point with `matrix`; winding fill; "Z" is a line back to
    /// the point of the last move, not a closed subpath.
    QPainterPath* buildProcess(QMatrix matrix) override;

    /// The point at `index`, or (0, 0) outside the list.
    QPointF getIndexPoint(int index) const;

    /// Every point, in the order the path data made them.
    const QVector<QPointF>& getPoints() const { return points; }
    /// Operations are kept compact (a path of a million commands would
    /// otherwise hold a million maps); this gives them as "op"/"data" maps.
    QList<QMap<QString, QVariant>> getOperations() const;
    /// The drawing operations in their compact form.
    const QVector<VelPathDataReader::Operation>& getPathOperations() const { return operations; }

private:
    QVector<QPointF> points;
    QVector<VelPathDataReader::Operation> operations;
};
