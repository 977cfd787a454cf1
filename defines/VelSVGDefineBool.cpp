#include "VelSVGDefineBool.h"

#include "VelSVGDefineDis.h"
#include "VelSVGTool.h"
#include "VelVectorium.h"

#include <cmath>

namespace {

// "para4" to "para6" of "satisfyRange": consult the distance's own range,
// offset of the lower bound, offset of the upper bound.
// Made once, so that every definition shares them.
const QString* satisfyRangeDefaults()
{
    static const QString defaults[] = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")};
    return defaults;
}

enum SatisfyRangeArgument
{
    Distance,
    Lower,
    Upper,
    OwnRange,
    LowerOffset,
    UpperOffset
};

} // namespace

VelSVGDefineBool::VelSVGDefineBool(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_), methodEntry(findMethod(method))
{
    if (!methodEntry)
        return;
    reserveParas(methodEntry->paraCount + methodEntry->defaultCount);
    appendParas(methodEntry->paraCount);
    for (int i = 0; i < methodEntry->defaultCount; ++i) {
        if (!appendOptionalPara(methodEntry->paraCount + 1 + i))
            appendParaText(methodEntry->defaults()[i]);
    }
    (this->*methodEntry->run)();
}

const VelSVGDefineBool::Method* VelSVGDefineBool::findMethod(const QString& name)
{
    static const Method methods[] = {
        {QLatin1String("inSegment"), 3, nullptr, 0, &VelSVGDefineBool::inSegment},
        {QLatin1String("satisfyRange"), 3, &satisfyRangeDefaults, 3, &VelSVGDefineBool::satisfyRange},
    };
    for (const Method& m : methods) {
        if (name == m.name)
            return &m;
    }
    return nullptr;
}

void VelSVGDefineBool::recaculate()
{
    if (methodEntry)
        (this->*methodEntry->run)();
}

bool VelSVGDefineBool::isSatisfiedRange()
{
    return satisfied;
}

// P lies strictly between A and B along x, or along y when A and B share
// their x. A segment without length on both axes holds nothing.
void VelSVGDefineBool::inSegment()
{
    const QPointF a = argumentPosition(0);
    const QPointF b = argumentPosition(1);
    const QPointF p = argumentPosition(2);
    float d = float(b.x()) - float(a.x());
    float offset = float(p.x()) - float(a.x());
    if (std::fabs(d) <= 1e-06f) {
        d = float(b.y()) - float(a.y());
        offset = float(p.y()) - float(a.y());
    }
    if (d == 0.0f) {
        satisfied = false;
        return;
    }
    const float t = offset / d;
    satisfied = t > 0 && t < 1;
}

void VelSVGDefineBool::satisfyRange()
{
    satisfied = false;
    VelSVGDefineDis* distance = distanceArgument(Distance);
    if (!distance)
        return;
    if (para(OwnRange) == QLatin1String("1") && !distance->isSatisfiedRange())
        return;
    const float v = distance->getValue();
    float lower = 0.0f;
    if (!bound(Lower, &lower))
        return;
    lower += ref(LowerOffset).number;
    if (lower > v)
        return;
    float upper = 0.0f;
    if (!bound(Upper, &upper))
        return;
    upper += ref(UpperOffset).number;
    satisfied = v <= upper;
}

VelSVGDefineDis* VelSVGDefineBool::distanceArgument(int index) const
{
    return engine ? qobject_cast<VelSVGDefineDis*>(argumentElement(index)) : nullptr;
}

bool VelSVGDefineBool::bound(int index, float* value) const
{
    const VelSVGRef& r = ref(index);
    // A missing bound names nothing: the number 0.
    VelSVGElement* element = engine ? engine->resolve(r) : nullptr;
    if (!element) {
        *value = r.number;
        return true;
    }
    // An element that is not a distance gives no bound: not satisfied.
    auto* distance = qobject_cast<VelSVGDefineDis*>(element);
    if (!distance)
        return false;
    *value = distance->getValue();
    return true;
}
