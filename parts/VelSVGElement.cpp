/*
 * Supplies the neutral defaults of the element interface: edit reactions do nothing and typed
 * answers report nothing, so a subclass overrides just what it supports. Names that a subclass
 * passes on end here, where "ID" is the last one tried. The id is the one value these methods
 * change, and the engine is told when it does.
 */
#include "VelSVGElement.h"

#include "VelNumber.h"
#include "VelVectorium.h"

VelSVGElement::VelSVGElement(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : QObject(nullptr), id(element_.attribute(QStringLiteral("id"))), item(item_), element(element_), engine(engine_)
{}

VelSVGElement::~VelSVGElement() = default;

VelSVGElement* VelSVGElement::isContainElement(QString name)
{
    return name == id ? this : nullptr;
}

QVariant VelSVGElement::getParameters(QString name)
{
    if (name == QLatin1String("ID"))
        return id;
    return QVariant();
}

void VelSVGElement::setParameters(QString name, QVariant value)
{
    if (name != QLatin1String("ID"))
        return;
    const QString old = id;
    // The new id is stored before the engine is called, so elementRenamed() finds it on the
    // element and receives the previous one as its argument.
    id = value.toString();
    // The engine's id index must follow, or lookups would find the old name.
    if (engine && old != id)
        engine->elementRenamed(this, old);
}

void VelSVGElement::recaculate()
{}
void VelSVGElement::assignValue(VelSVGElement*)
{}
void VelSVGElement::editPosTran(QPointF)
{}
void VelSVGElement::transform(QMatrix)
{}
void VelSVGElement::changeValue(QString, QVariant)
{}

bool VelSVGElement::pointParameter(QPointF&) const
{
    return false;
}

bool VelSVGElement::lineParameter(QPointF&, QPointF&) const
{
    return false;
}

const QVector<QPointF>* VelSVGElement::pointsParameter() const
{
    return nullptr;
}

bool VelSVGElement::distanceParameter(float&) const
{
    return false;
}

float VelSVGElement::readFloat(const QString& name) const
{
    return velToFloat(element.attribute(name));
}
