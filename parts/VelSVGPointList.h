#pragma once

#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVector>

/// The named parameters of the parts that keep a list of points (line,
/// polyline, path): "Points" reads the whole list, "PointIndex" replaces one
/// point. Written once so that the three parts cannot drift apart.
class VelSVGPointList
{
public:
    VelSVGPointList() = delete;

    /// True when `name` is a readable list parameter; `value` is then its value.
    static bool getParameter(const QVector<QPointF>& points, const QString& name, QVariant& value);

    /// True when `name` is a writable list parameter (whether or not the value
    /// was usable). A "PointIndex" whose index is outside the list, or whose
    /// "value1" is not a finite point, changes nothing.
    static bool setParameter(QVector<QPointF>& points, const QString& name, const QVariant& value);
};
