#pragma once

#include "VelSVGPartElement.h"

#include <QRectF>

// A "rect". It has no parameters of its own and does not move.
class VEL_EXPORT VelSVGPartRect : public VelSVGPartElement
{
    Q_OBJECT

public:
    VelSVGPartRect(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QPainterPath* buildProcess(QMatrix matrix) override;

    const QRectF& getRect() const { return rect; }

private:
    QRectF rect;
};
