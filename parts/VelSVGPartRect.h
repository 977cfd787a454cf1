#pragma once

#include "VelSVGPartElement.h"

#include <QRectF>

/// A "rect". It has no parameters of its own and does not move.
class VelSVGPartRect : public VelSVGPartElement
{
    Q_OBJECT

public:
    /// The attributes read as plain numbers ("x", "y", "width", "height"), indexed by NumericAttribute; the
    /// part-tag row states the same list.
    enum NumericAttribute
    {
        X,
        Y,
        Width,
        Height
    };
    static const QString numericAttributes[4];

    /// Reads the numeric attributes.
    VelSVGPartRect(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// The rectangle, in template coordinates (the matrix is not applied).
    QPainterPath* buildProcess(QMatrix matrix) override;

    /// The rectangle.
    const QRectF& getRect() const { return rect; }

private:
    QRectF rect;
};
