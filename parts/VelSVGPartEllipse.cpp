#include "VelSVGPartEllipse.h"

VelSVGPartEllipse::VelSVGPartEllipse(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGPartElement(engine_, item_, element_)
{
}
