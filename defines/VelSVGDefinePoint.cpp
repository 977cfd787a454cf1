#include "VelSVGDefinePoint.h"

VelSVGDefinePoint::VelSVGDefinePoint(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_)
{
}
