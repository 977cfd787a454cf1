/*
 * Supplies what definitions have in common: default answers to the evaluation and drag calls, and
 * the argument list. Each argument is kept as text and as a split reference, and the first three
 * also have a cached element and number. A subclass appends its arguments during construction and
 * then reads them through the argument functions whenever it evaluates. The cached elements hold
 * for one index state of the engine; a changed argument or a new state makes the next read resolve
 * them again. Arguments therefore have to change through appendParaText or setPara, which keep all
 * forms in step.
 */
#include "VelSVGDefineElement.h"

#include "VelSVGTool.h"
#include "VelVectorium.h"

const QString VelSVGDefineElement::defineAttributes[] = {QStringLiteral("id"), QStringLiteral("type"),
                                                         QStringLiteral("method")};

VelSVGDefineElement::VelSVGDefineElement(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGElement(engine_, item_, element_), method(readString(defineAttributes[MethodAttribute]))
{}

VelSVGDefineElement::~VelSVGDefineElement() = default;

QVariant VelSVGDefineElement::getParameters(QString name)
{
    if (name == QLatin1String("Visible"))
        return visible;
    return VelSVGElement::getParameters(name);
}

void VelSVGDefineElement::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("Visible"))
        visible = value.toBool();
    VelSVGElement::setParameters(name, value);
}

void VelSVGDefineElement::recaculate()
{}

void VelSVGDefineElement::changeValue(QString name, QVariant value)
{
    // "Para3" replaces the argument at index 2. "Para0", a number past the last argument and a
    // suffix that is not a number are dropped here without reaching the element base.
    if (name.startsWith(QLatin1String("Para"))) {
        bool ok = false;
        const int n = name.midRef(4).toInt(&ok);
        if (ok && n >= 1 && n <= paras.size())
            setPara(n - 1, value.toString());
        return;
    }
    VelSVGElement::changeValue(name, value);
}

bool VelSVGDefineElement::isSatisfiedRange()
{
    return true;
}

QPointF VelSVGDefineElement::editProcess(QPointF)
{
    return QPointF(0, 0);
}

void VelSVGDefineElement::loadOtherInfo(QDomElement)
{}
void VelSVGDefineElement::buildOtherInfo(QJsonObject)
{}

QPointF VelSVGDefineElement::getDirPoint(QPointF, QPointF)
{
    return QPointF(0, 0);
}

void VelSVGDefineElement::paint(QPainter*, bool, VelDisciplineItem*)
{}

namespace {

// "para<position>", made once for the positions that templates use.
QString paraName(int position)
{
    static const QVector<QString> names = [] {
        QVector<QString> list;
        for (int i = 0; i <= 16; ++i)
            list.append(QStringLiteral("para") + QString::number(i));
        return list;
    }();
    return position >= 0 && position < names.size() ? names.at(position)
                                                    : QStringLiteral("para") + QString::number(position);
}

} // namespace

QString VelSVGDefineElement::appendPara(int position)
{
    // An absent attribute still takes a slot, so that the arguments after it keep their index, one
    // less than their position.
    const QString text = readString(paraName(position));
    appendParaText(text);
    return text;
}

void VelSVGDefineElement::reserveParas(int count)
{
    paras.reserve(count);
    refs.reserve(count);
}

void VelSVGDefineElement::appendParas(int count)
{
    reserveParas(paras.size() + count);
    for (int i = 1; i <= count; ++i)
        appendPara(i);
}

bool VelSVGDefineElement::appendOptionalPara(int position)
{
    // One lookup: the node answers both whether the attribute is there and its value.
    const QDomAttr attribute = element.attributeNode(paraName(position));
    if (attribute.isNull())
        return false;
    appendParaText(attribute.value());
    return true;
}

void VelSVGDefineElement::appendParaText(const QString& text)
{
    paras.append(text);
    refs.append(VelSVGRef(text));
    // Has to come after the append to refs, because it reads the new entry there.
    markIndexed(refs.size() - 1);
}

void VelSVGDefineElement::setPara(int index, const QString& text)
{
    if (index < 0 || index >= paras.size())
        return;
    paras[index] = text;
    refs[index] = VelSVGRef(text);
    markIndexed(index);
}

const VelSVGRef& VelSVGDefineElement::ref(int index) const
{
    static const VelSVGRef empty;
    // The result refers into refs, so it must not be held across an append or a setPara.
    return index >= 0 && index < refs.size() ? refs.at(index) : empty;
}

void VelSVGDefineElement::markIndexed(int index)
{
    if (index < hotCount) {
        hotNumber[index] = refs.at(index).number;
        // Index 1, for example, owns the bit with value 2. The bit is cleared as well as set,
        // since setPara can turn an "id:n" argument into a plain one.
        if (refs.at(index).hasIndex)
            hotIndexed |= quint8(1u << index);
        else
            hotIndexed &= quint8(~(1u << index));
    }
    // Zero marks the cache as stale; this relies on the engine not using 0 as an index state of
    // its own.
    hotState = 0;
}

bool VelSVGDefineElement::hotResolved(int index) const
{
    if (!engine || index < 0 || index >= hotCount)
        return false;
    // One mismatch refreshes all three slots, including those without an argument, which resolve
    // the empty reference. Pointers from an older index state are thus not handed out.
    if (hotState != engine->getIndexState()) {
        for (int i = 0; i < hotCount; ++i)
            hot[i] = engine->resolve(ref(i));
        hotState = engine->getIndexState();
    }
    return true;
}

VelSVGElement* VelSVGDefineElement::argumentElement(int index) const
{
    if (hotResolved(index))
        return hot[index];
    return engine ? engine->resolve(ref(index)) : nullptr;
}

QPointF VelSVGDefineElement::argumentPosition(int index) const
{
    // The cached pointer names only the element, not which of its points is meant, so an "id:n"
    // argument takes the full lookup.
    if (hotResolved(index) && !(hotIndexed & (1u << index)))
        return VelSVGTool::getPoint(hot[index]);
    return VelSVGTool::getPosition(engine, ref(index));
}

void VelSVGDefineElement::argumentLine(int index, QPointF& start, QPointF& end) const
{
    // An element that does not answer lineParameter falls through to the general lookup below.
    if (hotResolved(index) && !(hotIndexed & (1u << index)) && hot[index] && hot[index]->lineParameter(start, end))
        return;
    VelSVGTool::getLinePoints(engine, ref(index), start, end);
}
