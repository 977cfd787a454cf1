#pragma once

// Small pieces of inline templates shared by the definition suites.

#include "VelSVGElement.h"
#include "VelVectorium.h"

#include <QPointF>
#include <QString>

namespace definetest {

// A fixed point definition at (x, y).
inline QString P(const char* id, double x, double y)
{
    return QStringLiteral("<define id=\"%1\" type=\"point\" method=\"null\" para1=\"%2\" para2=\"%3\"/>")
        .arg(QLatin1String(id))
        .arg(x)
        .arg(y);
}

// A line definition from the position a to the position b.
inline QString L(const char* id, const char* a, const char* b)
{
    return QStringLiteral("<define id=\"%1\" type=\"line\" method=\"lineWithTwoPt\" para1=\"%2\" para2=\"%3\"/>")
        .arg(QLatin1String(id), QLatin1String(a), QLatin1String(b));
}

// One evaluation pass over the definitions, in template order.
inline void evaluate(VelVectorium* engine)
{
    for (VelSVGElement* define : engine->getDefines())
        define->recaculate();
}

// A position that stays where "Point" puts it: a circle definition without
// a method, centred at p.
inline QString movablePoint(const QString& id, const QPointF& p)
{
    return QStringLiteral("<define id=\"%1\" type=\"circle\" cx=\"%2\" cy=\"%3\"/>").arg(id).arg(p.x()).arg(p.y());
}

inline QString logic(const QString& content)
{
    return QStringLiteral("<logic>") + content + QStringLiteral("</logic>");
}

inline QPointF pointOf(VelVectorium* engine, const QString& id)
{
    return engine->getObj(id, true)->getParameters(QStringLiteral("Point")).toPointF();
}

} // namespace definetest
