#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMatrix>
#include <QPointF>
#include <QRectF>

class QPainterPath;
class VelItemSession;
class VelSVGBuild;
class VelSVGElement;
class VelSVGPartElement;

// The evaluated item as one JSON object, in the format documented in
// docs/dump-format.md: parts, definitions, control points, builds, texts
// and the item's saved state.
class VelItemDumper
{
public:
    VelItemDumper() = delete;

    static QJsonObject dump(const VelItemSession& session);

    // P is [x, y]; R is [x, y, width, height], a null rectangle [0, 0, 0, 0];
    // M is [m11, m12, m21, m22, dx, dy].
    static QJsonArray point(const QPointF& p);
    static QJsonArray rect(const QRectF& r);
    static QJsonArray matrix(const QMatrix& m);
    // ["M", x, y], ["L", x, y] and ["C", x1, y1, x2, y2, x, y] entries.
    static QJsonArray path(const QPainterPath& path);

private:
    static QJsonObject part(VelSVGPartElement* part);
    static QJsonObject define(VelSVGElement* define);
    static QJsonObject build(VelSVGBuild* build);
};
