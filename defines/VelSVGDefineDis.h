#pragma once

#include "VelSVGDefineElement.h"

// Placeholder: the method vocabulary comes with the definition-language work.
class VEL_EXPORT VelSVGDefineDis : public VelSVGDefineElement
{
    Q_OBJECT

public:
    VelSVGDefineDis(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    // The distance, read by points, booleans and other distances.
    float getValue() const { return value; }

private:
    float value = 0.0f;
};
