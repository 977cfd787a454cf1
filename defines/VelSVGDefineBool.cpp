#include "VelSVGDefineBool.h"

#include "VelSVGDefineDis.h"
#include "VelSVGTool.h"
#include "VelVectorium.h"

#include <QHash>

#include <cmath>

namespace {

// The text of a defaulted argument, made once, so that every definition shares it.
const QString& sharedDefault(const char* text)
{
    static QHash<const char*, QString> made;
    auto it = made.find(text);
    if (it == made.end())
        it = made.insert(text, QString::fromLatin1(text));
    return *it;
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
    reserveParas(methodEntry->args.count);
    appendParas(methodEntry->args.appended);
    for (int i = methodEntry->args.appended; i < methodEntry->args.count; ++i) {
        if (!appendOptionalPara(i + 1))
            appendParaText(sharedDefault(methodEntry->args.at[i].fallback));
    }
    (this->*methodEntry->run)();
}

VelRows<VelSVGDefineBool::Method> VelSVGDefineBool::methodRows()
{
    using namespace VelLanguageArgs;
    using K = VelArgKind;
    using B = VelSVGDefineBool;
    // "para4" to "para6" of "satisfyRange": consult the distance's own range,
    // offset of the lower bound, offset of the upper bound.
    static const Method table[] = {
        {{QLatin1String("inSegment"), args(req(K::Position), req(K::Position), req(K::Position)), 0}, &B::inSegment},
        {{QLatin1String("satisfyRange"),
          args(req(K::Distance), req(K::DistanceOrNumber), req(K::DistanceOrNumber), dflt(K::Flag, "1"),
               dflt(K::Number, "0"), dflt(K::Number, "0")),
          0},
         &B::satisfyRange},
    };
    return velRows(table);
}

const VelSVGDefineBool::Method* VelSVGDefineBool::findMethod(const QString& name)
{
    return velFindWord(methodRows(), name);
}

QVector<const VelWord*> VelSVGDefineBool::words()
{
    return velWordsOf(methodRows());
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
