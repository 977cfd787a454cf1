/*
 * Appends child parts in the order of the calls and points each back to this group.
 */
#include "VelSVGPartGroup.h"

VelSVGPartGroup::VelSVGPartGroup(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{}

void VelSVGPartGroup::addChild(VelSVGPartElement* child)
{
    if (!child)
        return;
    children.append(child);
    child->setGroup(this);
}
