#pragma once

// The no-NaN rule checked over a whole item: every definition value, every
// part matrix, the placement (data matrix, graphics-item matrix, turn), the
// outline width and the boxes. Shared by the hostile-input
// tests and the fuzz targets.

#include "VelDisciplineItem.h"
#include "VelSVGDefineCircle.h"
#include "VelSVGDefineDis.h"
#include "VelSVGDefineLine.h"
#include "VelSVGDefineMatrix.h"
#include "VelSVGDefinePoint.h"
#include "VelSVGPartElement.h"
#include "VelValue.h"
#include "VelVectorium.h"

#include <QMatrix>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cmath>

namespace finitecheck {

using VelValue::finite;

inline bool definitionFinite(VelSVGElement* element)
{
    if (auto* p = dynamic_cast<VelSVGDefinePoint*>(element))
        return finite(p->getPoint());
    if (auto* l = dynamic_cast<VelSVGDefineLine*>(element))
        return finite(l->getStart()) && finite(l->getEnd());
    if (auto* d = dynamic_cast<VelSVGDefineDis*>(element))
        return std::isfinite(d->getValue()) && std::isfinite(d->getSide()) && std::isfinite(d->getInitialSide()) &&
               finite(d->getFarPoint()) && std::isfinite(d->getBaseAngle());
    if (auto* c = dynamic_cast<VelSVGDefineCircle*>(element))
        return finite(c->getCentre()) && std::isfinite(c->getRadius());
    if (auto* m = dynamic_cast<VelSVGDefineMatrix*>(element))
        return finite(m->getMatrix());
    return true;
}

// What holds NaN or infinity ("" when nothing does).
inline QString firstNonFinite(const VelDisciplineItem& item)
{
    const VelVectorium* engine = item.getEngine();
    for (VelSVGElement* element : engine->getDefines())
        if (!definitionFinite(element))
            return QStringLiteral("definition ") + element->getId();
    for (VelSVGPartElement* part : engine->getParts())
        if (!finite(part->getMatrix()))
            return QStringLiteral("part matrix ") + part->getId();
    if (!finite(item.getDataMatirx()))
        return QStringLiteral("data matrix");
    if (!finite(item.matrix()))
        return QStringLiteral("item matrix");
    if (!std::isfinite(item.getRotationAngle()))
        return QStringLiteral("rotation angle");
    if (!std::isfinite(item.getBorderWidth()))
        return QStringLiteral("border width");
    if (!finite(item.getBoundingBox()))
        return QStringLiteral("bounding box");
    if (!finite(item.getItemRect()))
        return QStringLiteral("item rectangle");
    return QString();
}

} // namespace finitecheck
