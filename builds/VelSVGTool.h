#pragma once

#include "VelGlobal.h"
#include "VelSVGRef.h"

#include <QMap>
#include <QPointF>
#include <QStringList>
#include <QVariant>
#include <QVector>

class VelVectorium;

// Static helpers shared by definitions, builds and edit actions: resolving
// position and line references, the edit actions, and the arc approximation.
class VEL_EXPORT VelSVGTool
{
public:
    VelSVGTool() = delete;

    // An id gives the element's "Point"; "id:n" entry n of its "Points".
    // Anything that resolves to nothing gives (0, 0).
    static QPointF getPosition(VelVectorium* engine, const QString& reference);
    static QPointF getPosition(VelVectorium* engine, const VelSVGRef& reference);
    static void setPosition(VelVectorium* engine, const QString& reference, QPointF point);
    static void setPosition(VelVectorium* engine, const VelSVGRef& reference, QPointF point);
    static QMap<QString, QVariant> getLine(VelVectorium* engine, const QString& reference);
    static QMap<QString, QVariant> getLine(VelVectorium* engine, const VelSVGRef& reference);
};
