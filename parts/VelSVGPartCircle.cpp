#include "VelSVGPartCircle.h"

VelSVGPartCircle::VelSVGPartCircle(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
}
