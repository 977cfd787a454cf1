#pragma once

#include "VelSVGPartElement.h"

#include <QVector>

/// A "g" of the template. It holds its children in template order but owns
/// none of them: the engine releases every part, at any depth. A group builds
/// no outline and does not pass its matrix on.
class VelSVGPartGroup : public VelSVGPartElement
{
    Q_OBJECT

public:
    /// An empty group; the engine adds the children.
    VelSVGPartGroup(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// Appends `child` and makes this group its owner.
    void addChild(VelSVGPartElement* child);
    /// The children, in template order.
    const QVector<VelSVGPartElement*>& getChildren() const { return children; }

private:
    QVector<VelSVGPartElement*> children;
};
