#pragma once

#include "VelSVGDefineElement.h"

/// A free point: no method of its own; its value is set only from outside
/// through "Point", and a drag never moves it by itself.
class VelSVGDefineCustomizePoint : public VelSVGDefineElement
{
    Q_OBJECT

public:
    /// A free point at (0, 0).
    VelSVGDefineCustomizePoint(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// "Point": the value.
    QVariant getParameters(QString name) override;
    /// "Point" sets the value.
    void setParameters(QString name, QVariant value) override;
    /// Moves nothing and returns the value.
    QPointF editProcess(QPointF point) override;

private:
    QPointF point;
};
