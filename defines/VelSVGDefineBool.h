#pragma once

#include "VelSVGDefineElement.h"

class VelSVGDefineDis;

/// A condition of the template that guards drags: a point kept between two
/// others, or a distance kept within bounds. It answers isSatisfiedRange()
/// with the truth value of its last evaluation.
class VelSVGDefineBool : public VelSVGDefineElement
{
public:
    /// The method rows.
    static QVector<const VelWord*> words();
    /// Reads the arguments of "inSegment" or "satisfyRange" and evaluates.
    VelSVGDefineBool(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// Recomputes the truth value.
    void recaculate() override;
    /// The truth value of the last evaluation.
    bool isSatisfiedRange() override;

private:
    using Method = VelWordRow<void (VelSVGDefineBool::*)()>;
    static VelRows<Method> methodRows();
    static const Method* findMethod(const QString& name);

    void inSegment();
    void satisfyRange();
    VelSVGDefineDis* distanceArgument(int index) const;
    /// A bound: the value of the distance of that id, else the number itself.
    bool bound(int index, float* value) const;

    const Method* methodEntry = nullptr;
    bool satisfied = true;
};
