#pragma once

#include "VelSVGElement.h"

#include <QColor>
#include <QPainterPath>

#include <memory>

class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;
class VelSVGPartGroup;

// Base of the drawing parts: a matrix set by edit actions, the group that
// holds the part, and the painter path that the last build produced.
class VEL_EXPORT VelSVGPartElement : public VelSVGElement
{
    Q_OBJECT

public:
    VelSVGPartElement(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
    ~VelSVGPartElement() override;

    void transform(QMatrix matrix) override;

    // Rebuilds and returns the part's outline, owned by the part. The base
    // builds nothing and returns null.
    virtual QPainterPath* buildProcess(QMatrix matrix);
    virtual void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                       QColor drawColor, QColor fillColor, bool flag);

    const QMatrix& getMatrix() const { return matrix; }
    VelSVGPartGroup* getGroup() const { return group; }
    void setGroup(VelSVGPartGroup* owner) { group = owner; }
    QPainterPath* getPath() const { return path.get(); }

protected:
    // Replaces the current path by a new empty one and returns it.
    QPainterPath* resetPath();

    QMatrix matrix;
    VelSVGPartGroup* group = nullptr;
    std::unique_ptr<QPainterPath> path;
};
