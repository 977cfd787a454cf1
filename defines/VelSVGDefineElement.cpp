#include "VelSVGDefineElement.h"

VelSVGDefineElement::VelSVGDefineElement(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGElement(engine_, item_, element_), method(readString(QStringLiteral("method")))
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
    const QString text = readString(paraName(position));
    appendParaText(text);
    return text;
}

void VelSVGDefineElement::appendParas(int count)
{
    for (int i = 1; i <= count; ++i)
        appendPara(i);
}

bool VelSVGDefineElement::appendOptionalPara(int position)
{
    const QString name = paraName(position);
    if (!element.hasAttribute(name))
        return false;
    appendParaText(element.attribute(name));
    return true;
}

void VelSVGDefineElement::appendParaText(const QString& text)
{
    paras.append(text);
    refs.append(VelSVGRef(text));
}

void VelSVGDefineElement::setPara(int index, const QString& text)
{
    if (index < 0 || index >= paras.size())
        return;
    paras[index] = text;
    refs[index] = VelSVGRef(text);
}

const VelSVGRef& VelSVGDefineElement::ref(int index) const
{
    static const VelSVGRef empty;
    return index >= 0 && index < refs.size() ? refs.at(index) : empty;
}
