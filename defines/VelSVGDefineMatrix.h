#pragma once

#include "VelSVGDefineElement.h"

// Placeholder: the method vocabulary comes with the definition-language work.
class VEL_EXPORT VelSVGDefineMatrix : public VelSVGDefineElement
{
    Q_OBJECT

public:
    VelSVGDefineMatrix(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    const QMatrix& getMatrix() const { return matrix; }

private:
    QMatrix matrix;
};
