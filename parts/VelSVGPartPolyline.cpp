#include "VelSVGPartPolyline.h"

VelSVGPartPolyline::VelSVGPartPolyline(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
}
