#include "VelSVGPartPath.h"

VelSVGPartPath::VelSVGPartPath(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
}
