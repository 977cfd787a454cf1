#include "VelSVGPartPolygon.h"

VelSVGPartPolygon::VelSVGPartPolygon(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartPolyline(engine_, item_, element_)
{
}
