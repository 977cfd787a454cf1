#include "VelSVGPointList.h"

#include "VelValue.h"

#include <QMap>

bool VelSVGPointList::getParameter(const QVector<QPointF>& points, const QString& name, QVariant& value)
{
    if (name != QLatin1String("Points"))
        return false;
    value = QVariant::fromValue(points);
    return true;
}

bool VelSVGPointList::setParameter(QVector<QPointF>& points, const QString& name, const QVariant& value)
{
    if (name != QLatin1String("PointIndex"))
        return false;
    const QMap<QString, QVariant> map = value.toMap();
    // An index that is a string holding a number is accepted, as references
    // ("id:n") pass theirs as text.
    const int index = map.value(QStringLiteral("index")).toInt();
    const QVariant point = map.value(QStringLiteral("value1"));
    if (index < 0 || index >= points.size() || !point.canConvert<QPointF>())
        return true;
    const QPointF p = point.toPointF();
    if (VelValue::finite(p))
        points[index] = p;
    return true;
}
