#pragma once

#include "VelSVGDefineElement.h"

// A free point: no method of its own; its value is set only from outside
// through "Point", and a drag never moves it by itself.
class VEL_EXPORT VelSVGDefineCustomizePoint : public VelSVGDefineElement
{
    Q_OBJECT

public:
    VelSVGDefineCustomizePoint(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    QVariant getParameters(QString name) override;
    void setParameters(QString name, QVariant value) override;
    QPointF editProcess(QPointF point) override;

private:
    QPointF point;
};
