#pragma once

#include "VelSVGPartElement.h"

#include <QRectF>

/// A "rect". It has no parameters of its own and does not move.
class VelSVGPartRect : public VelSVGPartElement
{
    Q_OBJECT

public:
    /// Reads "x", "y", "width" and "height".
    VelSVGPartRect(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// The rectangle, in template coordinates (the matrix is not applied).
    QPainterPath* buildProcess(QMatrix matrix) override;

    /// The rectangle.
    const QRectF& getRect() const { return rect; }

private:
    QRectF rect;
};
