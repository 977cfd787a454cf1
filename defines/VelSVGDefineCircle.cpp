/*
 * Keeps a circle as a centre and a radius, read first from the element's attributes and then, when
 * the element names a known method, derived from its point arguments. Every recalculation runs
 * that method again, so the arguments win over values set from outside. Results that are not
 * finite are dropped, and the last good circle stays.
 */
#include "VelSVGDefineCircle.h"

#include "VelGeometry.h"
#include "VelSVGPartCircle.h"
#include "VelSVGTool.h"
#include "VelValue.h"

#include <cmath>

VelSVGDefineCircle::VelSVGDefineCircle(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_), methodEntry(findMethod(method)),
      radius(readFloat(VelSVGPartCircle::numericAttributes[VelSVGPartCircle::R])),
      centre(readFloat(VelSVGPartCircle::numericAttributes[VelSVGPartCircle::Cx]),
             readFloat(VelSVGPartCircle::numericAttributes[VelSVGPartCircle::Cy]))
{
    // Without a known method the circle of the attributes stands, and recaculate() leaves it
    // alone.
    if (!methodEntry)
        return;
    // The arguments must be in place before the method runs, since twoPoint() reads them by index.
    appendParas(methodEntry->args.appended);
    (this->*methodEntry->run)();
}

VelRows<VelSVGDefineCircle::Method> VelSVGDefineCircle::methodRows()
{
    using namespace VelLanguageArgs;
    using K = VelArgKind;
    // Static, because methodEntry keeps a pointer to a row for the life of the object.
    static const Method table[] = {
        {{QLatin1String("twoPoint"), args(req(K::Position), req(K::Position)), 0}, &VelSVGDefineCircle::twoPoint},
    };
    return velRows(table);
}

const VelSVGDefineCircle::Method* VelSVGDefineCircle::findMethod(const QString& name)
{
    return velFindWord(methodRows(), name);
}

QVector<const VelWord*> VelSVGDefineCircle::words()
{
    return velWordsOf(methodRows());
}

QVariant VelSVGDefineCircle::getParameters(QString name)
{
    if (name == QLatin1String("Point"))
        return centre;
    return VelSVGDefineElement::getParameters(name);
}

void VelSVGDefineCircle::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("Point")) {
        const QPointF p = value.toPointF();
        if (VelValue::finite(p))
            centre = p;
        // With a method this overwrites the centre just stored, unless twoPoint() returns early.
        recaculate();
        return;
    }
    if (name == QLatin1String("Radius")) {
        const float r = value.toFloat();
        if (std::isfinite(r))
            radius = r;
        recaculate();
        return;
    }
    VelSVGDefineElement::setParameters(name, value);
}

void VelSVGDefineCircle::recaculate()
{
    if (methodEntry)
        (this->*methodEntry->run)();
}

// Shifts the centre only; the next recaculate() with a method takes it from the arguments again.
void VelSVGDefineCircle::editPosTran(QPointF offset)
{
    const QPointF c = centre + offset;
    if (VelValue::finite(c))
        centre = c;
}

// Projects the requested point onto the circle along its direction from the centre: centre (0, 0),
// radius 5 and request (0, -10) give pi/2, negated, hence (0, -5). A request at the centre counts
// as angle 0.
QPointF VelSVGDefineCircle::getDirPoint(QPointF current, QPointF requested)
{
    const float t =
        VelGeometry::directionAngle(float(centre.x()), float(centre.y()), float(requested.x()), float(requested.y()));
    // The screen angle turns the other way in template coordinates (y down).
    const double theta = -double(t);
    const QPointF p(std::cos(theta) * radius + centre.x(), std::sin(theta) * radius + centre.y());
    return VelValue::finite(p) ? p : current;
}

void VelSVGDefineCircle::twoPoint()
{
    const QPointF c = argumentPosition(0);
    const QPointF p = argumentPosition(1);
    const float r = VelGeometry::pointDistance(p.x(), p.y(), c.x(), c.y());
    // Checked before either field is written, so centre and radius change together or not at all.
    if (!VelValue::finite(c) || !std::isfinite(r))
        return;
    centre = c;
    radius = r;
}
