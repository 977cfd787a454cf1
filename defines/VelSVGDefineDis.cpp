/*
 * Computes one scalar from the elements that the arguments name, by a method looked up once, at
 * construction, in a static table. The table row also says what runs at creation and which range
 * condition applies. Re-evaluation runs the same method again, and a missing argument or a result
 * that is not finite leaves the former value in place. The range conditions compare the current
 * positions with a side or direction recorded earlier, so they fail until such a record exists.
 */
#include "VelSVGDefineDis.h"

#include "VelGeometry.h"
#include "VelSVGPartCircle.h"
#include "VelSVGTool.h"
#include "VelValue.h"
#include "VelVectorium.h"

#include <algorithm>
#include <cmath>

namespace {

// Far enough along the first direction that the "twoPoint" range test can
// tell on which side of the first position the second one lies.
constexpr float farDistance = 1000000.0f;

} // namespace

VelSVGDefineDis::VelSVGDefineDis(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_), methodEntry(findMethod(method))
{
    // An unknown method word leaves the argument list empty and the value at 0; later evaluations
    // then do nothing.
    if (!methodEntry)
        return;
    appendParas(methodEntry->args.appended);
    // The preparation reads arguments, so it has to follow appendParas. It also has to come before
    // the method: "angleOfLine" subtracts the base angle that is read here.
    if (methodEntry->extra.prepare)
        (this->*methodEntry->extra.prepare)();
    if (methodEntry->extra.runAtCreation)
        (this->*methodEntry->run)();
}

VelRows<VelSVGDefineDis::Method> VelSVGDefineDis::methodRows()
{
    using namespace VelLanguageArgs;
    using K = VelArgKind;
    using D = VelSVGDefineDis;
    // Static storage matters: each definition keeps a pointer to its row for as long as it lives.
    static const Method table[] = {
        {{QLatin1String("vertDis"), args(req(K::Position), req(K::Line)), VelWord::HasRange},
         &D::vertDis,
         {nullptr, true, Range::SideOfLine}},
        // The length is first computed at the first re-evaluation.
        {{QLatin1String("twoPoint"), args(req(K::Position), req(K::Position)),
          VelWord::HasRange | VelWord::RecordsAtCreation},
         &D::twoPoint,
         {&D::fixFarPoint, false, Range::Direction}},
        {{QLatin1String("getRadius"), args(req(K::CirclePart)), 0}, &D::getRadius, {nullptr, true, Range::None}},
        {{QLatin1String("max"), args(req(K::Distance), req(K::Distance)), 0}, &D::maxOf, {nullptr, true, Range::None}},
        {{QLatin1String("min"), args(req(K::Distance), req(K::Distance)), 0}, &D::minOf, {nullptr, true, Range::None}},
        {{QLatin1String("angleOfLine"), args(req(K::Position), req(K::Position)), 0},
         &D::angleOfLine,
         {&D::readBaseAngle, true, Range::None}},
        {{QLatin1String("rateOfDis"), args(req(K::Distance), req(K::Number)), 0},
         &D::rateOfDis,
         {nullptr, true, Range::None}},
    };
    return velRows(table);
}

const VelSVGDefineDis::Method* VelSVGDefineDis::findMethod(const QString& word)
{
    return velFindWord(methodRows(), word);
}

QVector<const VelWord*> VelSVGDefineDis::words()
{
    return velWordsOf(methodRows());
}

void VelSVGDefineDis::recaculate()
{
    if (methodEntry)
        (this->*methodEntry->run)();
}

void VelSVGDefineDis::assignValue(VelSVGElement* source)
{
    const auto* other = qobject_cast<VelSVGDefineDis*>(source);
    if (!other)
        return;
    value = other->value;
    // "getRadius" reads its value from the circle, so the copied value has to be written there as
    // well. Held here alone, it would be replaced at the next evaluation.
    if (methodEntry && methodEntry->run == &VelSVGDefineDis::getRadius) {
        if (auto* circle = qobject_cast<VelSVGPartCircle*>(engine ? argumentElement(0) : nullptr))
            circle->setRadius(value);
    }
}

void VelSVGDefineDis::changeValue(QString name, QVariant value_)
{
    const Range range = methodEntry ? methodEntry->extra.range : Range::None;
    if (name == QLatin1String("Side")) {
        if (range == Range::SideOfLine) {
            // The method runs first so that the recorded side belongs to the current positions and
            // not to those of the last evaluation.
            recaculate();
            initialSide = side;
        }
        return;
    }
    if (name == QLatin1String("Init")) {
        if (range == Range::SideOfLine) {
            vertDis();
            initialSide = side;
        } else if (range == Range::Direction) {
            // Records the direction afresh from the current positions. If they give none, the
            // earlier far point stays in force.
            fixFarPoint();
        }
        return;
    }
    VelSVGDefineElement::changeValue(name, value_);
}

bool VelSVGDefineDis::isSatisfiedRange()
{
    switch (methodEntry ? methodEntry->extra.range : Range::None) {
    case Range::SideOfLine:
        // The product is positive only if both sides have the same sign: -30 and -12 pass, -30 and
        // 12 do not. A point on the line gives 0 and fails, as does a side that was never
        // recorded, because initialSide starts at 0.
        return initialSide * side > 0;
    case Range::Direction:
        return directionKept();
    case Range::None:
        break;
    }
    return true;
}

bool VelSVGDefineDis::distanceParameter(float& v) const
{
    v = value;
    return true;
}

void VelSVGDefineDis::store(float result)
{
    if (std::isfinite(result))
        value = result;
}

VelSVGDefineDis* VelSVGDefineDis::distanceAt(int index) const
{
    return engine ? qobject_cast<VelSVGDefineDis*>(argumentElement(index)) : nullptr;
}

void VelSVGDefineDis::vertDis()
{
    const QPointF p = argumentPosition(0);
    QPointF start, end;
    argumentLine(1, start, end);
    const float px = float(p.x()), py = float(p.y());
    const float sx = float(start.x()), sy = float(start.y());
    const float ex = float(end.x()), ey = float(end.y());
    const float dx = ex - sx;
    const float dy = ey - sy;
    float length = 0.0f;
    float fx = 0.0f, fy = 0.0f;
    // Without a foot on the line, the length stays 0.
    if (VelValue::perpendicularFoot(sx, sy, ex, ey, px, py, fx, fy))
        length = VelValue::distanceInDouble(fx, fy, px, py);
    // The line's equation evaluated at the point: its sign tells the side, and its size grows with
    // the segment's length. For the line (0, 0) to (10, 0), the point (5, 3) gives -10 * 3 = -30
    // and (5, -3) gives 30. Swapping the line's ends flips the sign.
    const float newSide = dy * px + (sx - ex) * py + (dx * ey - dy * ex);
    // Length and side are stored together or not at all, so that they describe the same positions.
    if (!std::isfinite(length) || !std::isfinite(newSide))
        return;
    value = length;
    side = newSide;
}

void VelSVGDefineDis::twoPoint()
{
    const QPointF a = argumentPosition(0);
    const QPointF b = argumentPosition(1);
    const float dx = float(a.x()) - float(b.x());
    const float dy = float(a.y()) - float(b.y());
    store(std::sqrt(dx * dx + dy * dy));
}

void VelSVGDefineDis::getRadius()
{
    if (const auto* circle = qobject_cast<VelSVGPartCircle*>(engine ? argumentElement(0) : nullptr))
        store(circle->getRadius());
}

void VelSVGDefineDis::maxOf()
{
    const VelSVGDefineDis* a = distanceAt(0);
    const VelSVGDefineDis* b = distanceAt(1);
    // If either argument is not a distance definition, the previous value stays; the one that is
    // left is not used alone.
    if (a && b)
        store(std::max(a->value, b->value));
}

void VelSVGDefineDis::minOf()
{
    const VelSVGDefineDis* a = distanceAt(0);
    const VelSVGDefineDis* b = distanceAt(1);
    if (a && b)
        store(std::min(a->value, b->value));
}

void VelSVGDefineDis::angleOfLine()
{
    const QPointF a = argumentPosition(0);
    const QPointF b = argumentPosition(1);
    // The angle is taken from the second position towards the first, relative to the base angle. A
    // result above half a turn is brought down by a full turn: a direction of 5 with a base of 1
    // gives 4, which becomes about -2.28.
    float angle = VelGeometry::directionAngle(b.x(), b.y(), a.x(), a.y()) - baseAngle;
    if (angle > float(VelValue::templatePi))
        angle -= float(VelValue::templateTwoPi);
    store(angle);
}

void VelSVGDefineDis::rateOfDis()
{
    // The second argument is a literal factor: 0.5 with a distance of 40 gives 20.
    if (const VelSVGDefineDis* d = distanceAt(0))
        store(ref(1).number * d->value);
}

void VelSVGDefineDis::fixFarPoint()
{
    const QPointF a = argumentPosition(0);
    const QPointF b = argumentPosition(1);
    // The large distance keeps the recorded direction nearly constant while the first position
    // moves: a sideways shift of 100 turns it by only about 0.0001 radians.
    if (const std::optional<QPointF> p = VelGeometry::pointAtDistance(a.x(), a.y(), b.x(), b.y(), farDistance)) {
        farPoint = *p;
        directionRecorded = true;
    }
}

void VelSVGDefineDis::readBaseAngle()
{
    baseAngle = readFloat(QStringLiteral("para2"));
}

bool VelSVGDefineDis::directionKept() const
{
    // The sign of (B - A) along the recorded direction A -> farPoint. Reading
    // one axis alone, as a ratio, flips at random once A drifts off the axis
    // by float noise (a vertical pair whose x moved by 1e-5).
    const QPointF a = argumentPosition(0);
    const QPointF b = argumentPosition(1);
    // Two positions that coincided at creation (and at every "Init") give no
    // direction: not satisfied, wherever the points lie.
    if (!directionRecorded)
        return false;
    const float fx = float(farPoint.x() - a.x());
    const float fy = float(farPoint.y() - a.y());
    if (std::fabs(fx) <= VelGeometry::epsilon && std::fabs(fy) <= VelGeometry::epsilon)
        return false; // the start sits on the far point: no direction left
    // A dot product, whose sign tells whether B still lies ahead of A. With A at (0, 0) and the
    // far point at (1000000, 0), B at (5, 3) gives 5000000 and passes, while (-5, 3) gives
    // -5000000 and fails. Zero fails too, so B may neither meet A nor stand exactly at a right
    // angle to the direction.
    const double along = double(float(b.x() - a.x())) * fx + double(float(b.y() - a.y())) * fy;
    return along > 0;
}
