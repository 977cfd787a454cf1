#pragma once

#include "VelSVGElement.h"

#include <QColor>
#include <QPainterPath>

#include <memory>

class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;
class VelSVGPartGroup;

/// Base of the drawing parts: a matrix set by edit actions, the group that
/// holds the part, and the painter path that the last build produced.
class VelSVGPartElement : public VelSVGElement
{
    Q_OBJECT

public:
    /// Identity matrix, no group, an empty path.
    VelSVGPartElement(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
    ~VelSVGPartElement() override;

    /// Stores `matrix` as the part's matrix, replacing the previous one.
    void transform(QMatrix matrix) override;

    /// Rebuilds and returns the part's outline, owned by the part. The base
    /// builds nothing and returns null.
    virtual QPainterPath* buildProcess(QMatrix matrix);
    /// Fills and strokes the current path in item coordinates; an invalid colour leaves that out.
    virtual void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget, QColor drawColor,
                       QColor fillColor, bool flag);

    /// The matrix that builds pass to buildProcess().
    const QMatrix& getMatrix() const { return matrix; }
    /// The group that holds the part; null at the top level.
    VelSVGPartGroup* getGroup() const { return group; }
    /// Set by the group that takes the part.
    void setGroup(VelSVGPartGroup* owner) { group = owner; }
    /// The outline of the last buildProcess(); never null.
    QPainterPath* getPath() const { return path.get(); }

protected:
    /// Replaces the current path by a new empty one and returns it.
    QPainterPath* resetPath();

    QMatrix matrix;
    VelSVGPartGroup* group = nullptr;
    std::unique_ptr<QPainterPath> path;
};
