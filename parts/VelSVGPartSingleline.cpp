#include "VelSVGPartSingleline.h"

VelSVGPartSingleline::VelSVGPartSingleline(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
}
