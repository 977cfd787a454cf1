#include "VelSVGDefinePoint.h"

#include "VelGeometry.h"
#include "VelNumber.h"
#include "VelSVGDefineDis.h"
#include "VelSVGPartCircle.h"
#include "VelSVGTool.h"
#include "VelVectorium.h"

#include <cmath>

namespace {

// The angle of the direction P1 -> P2 as "ArcPara" measures it: like
// directionAngle, with the template's own rounded constants.
float arcDirection(float x1, float y1, float x2, float y2)
{
    const float dY = -y2 - -y1;
    if (x1 == x2) {
        if (dY < 0)
            return 4.7123889f;
        if (dY > 0)
            return 1.5707963f;
        return 0.0f;
    }
    const float t = float(std::atan(double(dY / (x2 - x1))));
    if (t > 0)
        return dY > 0 ? t : t + 3.1415926f;
    if (t == 0)
        return x1 > x2 ? 3.1415926f : 0.0f;
    return dY < 0 ? t + 6.2831852f : t + 3.1415926f;
}

} // namespace

VelSVGDefinePoint::VelSVGDefinePoint(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_), methodEntry(findMethod(method))
{
    if (!methodEntry)
        return;
    appendParas(methodEntry->paraCount);
    (this->*methodEntry->run)();
}

const VelSVGDefinePoint::Method* VelSVGDefinePoint::findMethod(const QString& word)
{
    // The circle-based methods name the circle of "ArcPara" by argument position.
    static const Method table[] = {
        {QLatin1String("null"), 0, &VelSVGDefinePoint::fixedPoint, false, -1},
        {QLatin1String("interWithTwoArrow"), 2, &VelSVGDefinePoint::interWithTwoArrow, true, -1},
        {QLatin1String("interWithTwoLine"), 2, &VelSVGDefinePoint::interWithTwoLine, true, -1},
        {QLatin1String("interWithArrowAndCircle"), 3, &VelSVGDefinePoint::interWithArrowAndCircle, true, 1},
        {QLatin1String("interLeftRightWithLineAndCircle"), 3, &VelSVGDefinePoint::interLeftRightWithLineAndCircle, true,
         1},
        {QLatin1String("middle"), 2, &VelSVGDefinePoint::middle, true, -1},
        {QLatin1String("onCircle"), 2, &VelSVGDefinePoint::onCircle, true, 0},
        {QLatin1String("getCenter"), 1, &VelSVGDefinePoint::getCenter, true, -1},
        {QLatin1String("oneOf"), 1, &VelSVGDefinePoint::oneOf, true, -1},
        {QLatin1String("ptAccordBaseDistance"), 3, &VelSVGDefinePoint::ptAccordBaseDistance, true, -1},
        {QLatin1String("ptAccordDesDistance"), 3, &VelSVGDefinePoint::ptAccordDesDistance, true, -1},
        {QLatin1String("rotate"), 3, &VelSVGDefinePoint::rotate, true, -1},
        {QLatin1String("angleMidPoint"), 4, &VelSVGDefinePoint::angleMidPoint, false, -1},
    };
    for (const Method& entry : table) {
        if (word == entry.word)
            return &entry;
    }
    return nullptr;
}

QVariant VelSVGDefinePoint::getParameters(QString name)
{
    if (name == QLatin1String("Point"))
        return point;
    if (name == QLatin1String("ArcPara"))
        return arcPara();
    return VelSVGDefineElement::getParameters(name);
}

void VelSVGDefinePoint::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("Point")) {
        store(value.toPointF());
        return;
    }
    VelSVGDefineElement::setParameters(name, value);
}

void VelSVGDefinePoint::recaculate()
{
    if (methodEntry && methodEntry->rerun)
        (this->*methodEntry->run)();
}

void VelSVGDefinePoint::store(const QPointF& value)
{
    if (velFinite(value.x(), value.y()))
        point = value;
}

QPointF VelSVGDefinePoint::position(int index) const
{
    return VelSVGTool::getPosition(engine, ref(index));
}

QPointF VelSVGDefinePoint::lineStart(const QMap<QString, QVariant>& line) const
{
    return line.value(QStringLiteral("start")).toPointF();
}

QPointF VelSVGDefinePoint::lineEnd(const QMap<QString, QVariant>& line) const
{
    return line.value(QStringLiteral("end")).toPointF();
}

VelSVGPartCircle* VelSVGDefinePoint::circle(int index) const
{
    return engine ? qobject_cast<VelSVGPartCircle*>(engine->getObj(ref(index).id, true)) : nullptr;
}

bool VelSVGDefinePoint::distance(int index, float& value) const
{
    const VelSVGRef& argument = ref(index);
    VelSVGElement* element = engine ? engine->getObj(argument.id, true) : nullptr;
    if (!element) {
        value = argument.number;
        return true;
    }
    auto* dis = qobject_cast<VelSVGDefineDis*>(element);
    if (!dis)
        return false;
    value = dis->getValue();
    return true;
}

QVariant VelSVGDefinePoint::arcPara() const
{
    if (!methodEntry || methodEntry->circlePara < 0)
        return QVariant();
    const VelSVGPartCircle* c = circle(methodEntry->circlePara);
    if (!c)
        return QVariant();
    const QPointF centre = c->getCentre();
    const float angle = arcDirection(float(centre.x()), float(centre.y()), float(point.x()), float(point.y()));
    QMap<QString, QVariant> map;
    map.insert(QStringLiteral("cx"), centre.x());
    map.insert(QStringLiteral("cy"), centre.y());
    map.insert(QStringLiteral("rx"), c->getRadius());
    map.insert(QStringLiteral("ry"), c->getRadius());
    map.insert(QStringLiteral("angle"), 6.2831852 - double(angle));
    return map;
}

void VelSVGDefinePoint::fixedPoint()
{
    store(QPointF(readFloat(QStringLiteral("para1")), readFloat(QStringLiteral("para2"))));
}

void VelSVGDefinePoint::middle()
{
    const QPointF a = position(0);
    const QPointF b = position(1);
    store(QPointF((a.x() + b.x()) * 0.5, (a.y() + b.y()) * 0.5));
}

void VelSVGDefinePoint::oneOf()
{
    store(position(0));
}

void VelSVGDefinePoint::getCenter()
{
    if (const VelSVGPartCircle* c = circle(0))
        store(c->getCentre());
}

void VelSVGDefinePoint::onCircle()
{
    const VelSVGPartCircle* c = circle(0);
    if (!c)
        return;
    // The template's angle unit assumes 3.14 to the half turn.
    const float degrees = float(double(ref(1).number) / 3.14 * 180.0);
    const QPointF centre = c->getCentre();
    store(VelGeometry::rotationAbout(degrees, centre).map(QPointF(centre.x() + c->getRadius(), centre.y())));
}

void VelSVGDefinePoint::interWithTwoLine()
{
    interTwoLineRefs(false);
}

void VelSVGDefinePoint::interWithTwoArrow()
{
    interTwoLineRefs(true);
}

void VelSVGDefinePoint::interTwoLineRefs(bool rays)
{
    const QMap<QString, QVariant> first = VelSVGTool::getLine(engine, ref(0));
    const QMap<QString, QVariant> second = VelSVGTool::getLine(engine, ref(1));
    const QPointF s1 = lineStart(first), e1 = lineEnd(first);
    const QPointF s2 = lineStart(second), e2 = lineEnd(second);
    const std::optional<QPointF> p =
        VelGeometry::interTwoLines(s1.x(), s1.y(), e1.x(), e1.y(), s2.x(), s2.y(), e2.x(), e2.y(),
                                   rays ? VelGeometry::LineKind::Ray : VelGeometry::LineKind::Line);
    if (p)
        store(*p);
}

void VelSVGDefinePoint::interWithArrowAndCircle()
{
    lineAndCircle(&VelGeometry::interRayAndCircle);
}

void VelSVGDefinePoint::interLeftRightWithLineAndCircle()
{
    lineAndCircle(&VelGeometry::interLineAndCircleLeftRight);
}

void VelSVGDefinePoint::lineAndCircle(CircleCrossing crossing)
{
    const VelSVGPartCircle* c = circle(1);
    if (!c)
        return;
    const QMap<QString, QVariant> line = VelSVGTool::getLine(engine, ref(0));
    const QPointF s = lineStart(line), e = lineEnd(line);
    const QPointF centre = c->getCentre();
    const QMap<QString, QVariant> m = crossing(s.x(), s.y(), e.x(), e.y(), centre.x(), centre.y(), c->getRadius());
    const auto it = m.constFind(ref(2).text);
    if (it != m.constEnd())
        store(it->toPointF());
}

void VelSVGDefinePoint::ptAccordBaseDistance()
{
    alongLine(&VelGeometry::pointAtDistance);
}

void VelSVGDefinePoint::ptAccordDesDistance()
{
    alongLine(&VelGeometry::pointBeyondEnd);
}

void VelSVGDefinePoint::alongLine(AlongLine along)
{
    float d = 0;
    if (!distance(2, d))
        return;
    const QPointF a = position(0);
    const QPointF b = position(1);
    if (const std::optional<QPointF> p = along(a.x(), a.y(), b.x(), b.y(), d))
        store(*p);
}

void VelSVGDefinePoint::rotate()
{
    const QPointF centre = position(0);
    // rotationAbout turns clockwise on the screen; the template's angle turns the other way.
    store(VelGeometry::rotationAbout(-ref(2).number, centre).map(position(1)));
}

void VelSVGDefinePoint::angleMidPoint()
{
    if (para(3).split(QLatin1Char(',')).size() != 2)
        return;
    const QPointF a = position(0);
    const QPointF b = position(1);
    const QPointF c = position(2);
    const double dx = (b.x() + c.x()) * 0.5 - a.x();
    const double dy = (b.y() + c.y()) * 0.5 - a.y();
    const double sx = dx > 0.001 ? 1.0 : -1.0;
    const double sy = dy > 0.001 ? 1.0 : -1.0;
    if (std::abs(dx) >= std::abs(dy)) {
        if (dx == 0)
            return; // the arms' middle is the vertex: no direction
        store(QPointF(20 * sx, 20 * sy * std::abs(dy / dx)));
    } else {
        store(QPointF(dx == 0 ? 0.0 : 20 * sx / std::abs(dy / dx), 20 * sy));
    }
}
