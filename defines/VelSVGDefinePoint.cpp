/*
 * Works out one position from other elements of the template and lets the user drag it. The
 * constructor looks up a method by name in a static table and runs it. recaculate() runs it again
 * when the elements it depends on may have moved. Methods hand their result to store(), which
 * keeps the old value when the new one is not finite. loadOtherInfo() supplies the guide, actions,
 * range list and liquid settings that dragging, range checks and updateLiquid() work from, so it
 * has to run before they have any effect. Edits set the point directly and then call writeBack(),
 * so that the next run of the method does not undo them.
 */
#include "VelSVGDefinePoint.h"

#include "VelDisciplineItem.h"
#include "VelGeometry.h"
#include "VelListReader.h"
#include "VelNumber.h"
#include "VelSVGBuild.h"
#include "VelSVGDefineCircle.h"
#include "VelSVGDefineDis.h"
#include "VelSVGDefineLine.h"
#include "VelSVGPartCircle.h"
#include "VelSVGTool.h"
#include "VelValue.h"
#include "VelVectorium.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// The base is constructed first, so `method` can already be used to find the row. The arguments
// must be appended before the method runs, because it reads them by index.
VelSVGDefinePoint::VelSVGDefinePoint(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_), methodEntry(findMethod(method))
{
    // An unknown method leaves the point at (0, 0). With a null entry, recaculate() and
    // writeBack() do nothing and arcParaValues() returns false.
    if (!methodEntry)
        return;
    // The condition groups as (flags & Direct) ? 0 : appended. The Direct row, "null", fetches
    // "para1" and "para2" by name in fixedPoint(), so it needs nothing appended.
    appendParas(methodEntry->flags & VelWord::Direct ? 0 : methodEntry->args.appended);
    (this->*methodEntry->run)();
}

// The table is static, so the row pointer kept in methodEntry stays valid for the life of the
// program. Rows marked Once run from the constructor but not from recaculate(). The argument order
// in a row must match the indexes its method uses: interWithArrowAndCircle, for example, reads the
// line at 0, the circle at 1 and the keyword at 2.
VelRows<VelSVGDefinePoint::Method> VelSVGDefinePoint::methodRows()
{
    using namespace VelLanguageArgs;
    using K = VelArgKind;
    using P = VelSVGDefinePoint;
    // The circle-based methods mark the circle of "ArcPara" among their arguments.
    static const Method table[] = {
        {{QLatin1String("null"), args(req(K::Number), req(K::Number)), VelWord::Once | VelWord::Direct},
         &P::fixedPoint},
        {{QLatin1String("interWithTwoArrow"), args(req(K::Line), req(K::Line)), 0}, &P::interWithTwoArrow},
        {{QLatin1String("interWithTwoLine"), args(req(K::Line), req(K::Line)), 0}, &P::interWithTwoLine},
        {{QLatin1String("interWithArrowAndCircle"), args(req(K::Line), arcCircle(), keyword("near far")), 0},
         &P::interWithArrowAndCircle},
        {{QLatin1String("interLeftRightWithLineAndCircle"), args(req(K::Line), arcCircle(), keyword("left right")), 0},
         &P::interLeftRightWithLineAndCircle},
        {{QLatin1String("middle"), args(req(K::Position), req(K::Position)), 0}, &P::middle},
        {{QLatin1String("onCircle"), args(arcCircle(), req(K::Number)), 0}, &P::onCircle},
        {{QLatin1String("getCenter"), args(req(K::CirclePart)), 0}, &P::getCenter},
        {{QLatin1String("oneOf"), args(req(K::Position)), 0}, &P::oneOf},
        {{QLatin1String("ptAccordBaseDistance"), args(req(K::Position), req(K::Position), req(K::DistanceOrNumber)), 0},
         &P::ptAccordBaseDistance},
        {{QLatin1String("ptAccordDesDistance"), args(req(K::Position), req(K::Position), req(K::DistanceOrNumber)), 0},
         &P::ptAccordDesDistance},
        {{QLatin1String("rotate"), args(req(K::Position), req(K::Position), req(K::Number)), 0}, &P::rotate},
        {{QLatin1String("angleMidPoint"),
          args(req(K::Position), req(K::Position), req(K::Position), req(K::NumberPair)), VelWord::Once},
         &P::angleMidPoint},
    };
    return velRows(table);
}

const VelSVGDefinePoint::Method* VelSVGDefinePoint::findMethod(const QString& word)
{
    return velFindWord(methodRows(), word);
}

QVector<const VelWord*> VelSVGDefinePoint::words()
{
    return velWordsOf(methodRows());
}

QVariant VelSVGDefinePoint::getParameters(QString name)
{
    if (name == QLatin1String("Point"))
        return point;
    if (name == QLatin1String("ArcPara"))
        return arcPara();
    if (name == QLatin1String("LiquidInfo"))
        return liquidBuild;
    return VelSVGDefineElement::getParameters(name);
}

// Also succeeds for a point whose method is unknown or has had no answer yet; the value is then
// the initial (0, 0).
bool VelSVGDefinePoint::pointParameter(QPointF& value) const
{
    value = point;
    return true;
}

void VelSVGDefinePoint::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("Point")) {
        store(value.toPointF());
        return;
    }
    if (name == QLatin1String("Result")) {
        results = VelSVGTool::parseEditActions(value.toString());
        return;
    }
    // These names end here even when the point has no liquid or the value is not a QMatrix; they
    // are not passed on to the base.
    if (name == QLatin1String("Matrix") || name == QLatin1String("GroupMatrix") ||
        name == QLatin1String("DataMatrix")) {
        if (!liquidBuild.isEmpty() && value.userType() == QMetaType::QMatrix)
            updateLiquid(value.value<QMatrix>());
        return;
    }
    VelSVGDefineElement::setParameters(name, value);
}

// An edited value lasts through this call only if the row is marked Once or writeBack() has
// changed the source. A "middle" point that was moved by an offset, for example, jumps back to the
// middle of its two arguments.
void VelSVGDefinePoint::recaculate()
{
    if (methodEntry && !(methodEntry->flags & VelWord::Once))
        (this->*methodEntry->run)();
}

// Dropping NaN and infinity here keeps one degenerate result from spreading into the elements
// computed from this point.
void VelSVGDefinePoint::store(const QPointF& value)
{
    if (VelValue::finite(value))
        point = value;
}

// Null without an engine or when the argument is not a circle part; the methods that use it then
// return without storing, so the point stays put.
VelSVGPartCircle* VelSVGDefinePoint::circle(int index) const
{
    return engine ? qobject_cast<VelSVGPartCircle*>(argumentElement(index)) : nullptr;
}

bool VelSVGDefinePoint::distance(int index, float& value) const
{
    // A distance answers through its virtual: a cast would read the
    // element's meta-object data, another cache line on a large template.
    VelSVGElement* element = argumentElement(index);
    if (!element) {
        value = argumentNumber(index);
        return true;
    }
    return element->distanceParameter(value);
}

// The outputs are written only on success. The row's arcCircle index is negative for methods
// without a circle. The direction from centre to point is subtracted from a full turn, so a
// direction of 0 comes out as templateTwoPi and not as 0.
bool VelSVGDefinePoint::arcParaValues(QPointF& centre, float& radius, double& angle) const
{
    if (!methodEntry || methodEntry->args.arcCircle < 0)
        return false;
    const VelSVGPartCircle* c = circle(methodEntry->args.arcCircle);
    if (!c)
        return false;
    centre = c->getCentre();
    radius = c->getRadius();
    // Measured with the template's rounded turns, as "ArcPara" always was.
    angle = VelValue::templateTwoPi -
            double(VelGeometry::directionAngle(float(centre.x()), float(centre.y()), float(point.x()), float(point.y()),
                                               VelGeometry::templateTurns));
    return true;
}

// An invalid QVariant tells the caller that the point does not lie on a circle by its method. "rx"
// and "ry" carry the same radius.
QVariant VelSVGDefinePoint::arcPara() const
{
    QPointF centre;
    float radius = 0.0f;
    double angle = 0.0;
    if (!arcParaValues(centre, radius, angle))
        return QVariant();
    QMap<QString, QVariant> map;
    map.insert(QStringLiteral("cx"), centre.x());
    map.insert(QStringLiteral("cy"), centre.y());
    map.insert(QStringLiteral("rx"), radius);
    map.insert(QStringLiteral("ry"), radius);
    map.insert(QStringLiteral("angle"), angle);
    return map;
}

void VelSVGDefinePoint::fixedPoint()
{
    store(QPointF(readFloat(QStringLiteral("para1")), readFloat(QStringLiteral("para2"))));
}

// Halfway on both axes: (2, 4) and (6, 10) give (4, 7).
void VelSVGDefinePoint::middle()
{
    const QPointF a = argumentPosition(0);
    const QPointF b = argumentPosition(1);
    store(QPointF((a.x() + b.x()) * 0.5, (a.y() + b.y()) * 0.5));
}

void VelSVGDefinePoint::oneOf()
{
    store(argumentPosition(0));
}

void VelSVGDefinePoint::getCenter()
{
    if (const VelSVGPartCircle* c = circle(0))
        store(c->getCentre());
}

// Starts at the circle's rightmost point and turns it about the centre. With centre (10, 10),
// radius 5 and the number 1.57, the angle is 1.57 / 3.14 * 180 = 90 degrees, which takes (15, 10)
// to (10, 15), straight below the centre on the screen.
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

// Shared by both two-line methods, which differ only in the LineKind they ask for. Without a
// crossing the point keeps its last value.
void VelSVGDefinePoint::interTwoLineRefs(bool rays)
{
    QPointF s1, e1, s2, e2;
    argumentLine(0, s1, e1);
    argumentLine(1, s2, e2);
    const std::optional<QPointF> p =
        VelGeometry::interTwoLines(s1.x(), s1.y(), e1.x(), e1.y(), s2.x(), s2.y(), e2.x(), e2.y(),
                                   rays ? VelGeometry::LineKind::Ray : VelGeometry::LineKind::Line);
    if (p)
        store(*p);
}

void VelSVGDefinePoint::interWithArrowAndCircle()
{
    lineAndCircle(&VelGeometry::rayAndCircle, QLatin1String("near"), QLatin1String("far"));
}

void VelSVGDefinePoint::interLeftRightWithLineAndCircle()
{
    lineAndCircle(&VelGeometry::lineAndCircleLeftRight, QLatin1String("left"), QLatin1String("right"));
}

// The crossing function finds both candidates at once and the keyword picks one. The point is left
// alone when the second argument is no circle, when there is no crossing, or when the keyword is
// neither `first` nor `second`.
void VelSVGDefinePoint::lineAndCircle(CircleCrossing crossing, QLatin1String first, QLatin1String second)
{
    const VelSVGPartCircle* c = circle(1);
    if (!c)
        return;
    QPointF s, e;
    argumentLine(0, s, e);
    const QPointF centre = c->getCentre();
    VelGeometry::CircleCrossings found;
    if (!crossing(s.x(), s.y(), e.x(), e.y(), centre.x(), centre.y(), c->getRadius(), found))
        return;
    const QString& name = ref(2).text;
    if (name == first)
        store(found.first);
    else if (name == second)
        store(found.second);
}

void VelSVGDefinePoint::ptAccordBaseDistance()
{
    alongLine(&VelGeometry::pointAtDistance);
}

void VelSVGDefinePoint::ptAccordDesDistance()
{
    alongLine(&VelGeometry::pointBeyondEnd);
}

// The distance is read first, since an argument that names an element of the wrong kind ends the
// run before any position is looked up. The two callers differ only in the geometry function they
// pass.
void VelSVGDefinePoint::alongLine(AlongLine along)
{
    float d = 0;
    if (!distance(2, d))
        return;
    const QPointF a = argumentPosition(0);
    const QPointF b = argumentPosition(1);
    if (const std::optional<QPointF> p = along(a.x(), a.y(), b.x(), b.y(), d))
        store(*p);
}

// The number is already in degrees here, unlike in onCircle(). Turning (10, 0) about (0, 0) by 90
// passes -90 and gives (0, -10), which is up on the screen.
void VelSVGDefinePoint::rotate()
{
    const QPointF centre = argumentPosition(0);
    // rotationAbout turns clockwise on the screen; the template's angle turns the other way.
    store(VelGeometry::rotationAbout(-ref(2).number, centre).map(argumentPosition(1)));
}

void VelSVGDefinePoint::angleMidPoint()
{
    angleMidPointOf(ref(0), ref(1), ref(2), para(3));
}

// Stores an offset that points from the vertex towards the middle of the two arms, not a position:
// the vertex is not added back. The longer axis gets length 20 and the other keeps the proportion.
// For a vertex at (0, 0) and arms at (10, 0) and (10, 10), the middle is (10, 5) and the result is
// (20, 10). The fourth parameter must contain exactly one comma, otherwise nothing is stored.
void VelSVGDefinePoint::angleMidPointOf(const VelSVGRef& vertex, const VelSVGRef& arm1, const VelSVGRef& arm2,
                                        const QString& para4)
{
    if (para4.split(QLatin1Char(',')).size() != 2)
        return;
    const QPointF a = VelSVGTool::getPosition(engine, vertex);
    const QPointF b = VelSVGTool::getPosition(engine, arm1);
    const QPointF c = VelSVGTool::getPosition(engine, arm2);
    const double dx = (b.x() + c.x()) * 0.5 - a.x();
    const double dy = (b.y() + c.y()) * 0.5 - a.y();
    const double sx = dx > 0.001 ? 1.0 : -1.0;
    const double sy = dy > 0.001 ? 1.0 : -1.0;
    // Dividing by the longer axis keeps the ratio at 1 or below, so neither coordinate exceeds 20
    // in size. In this branch a dx of 0 means that dy is 0 as well.
    if (std::abs(dx) >= std::abs(dy)) {
        if (dx == 0)
            return; // the arms' middle is the vertex: no direction
        store(QPointF(20 * sx, 20 * sy * std::abs(dy / dx)));
    } else {
        // Mirror case for a steep direction: dx = 5 and dy = 10 give (10, 20). A dx of exactly 0
        // is answered directly to avoid dividing by it.
        store(QPointF(dx == 0 ? 0.0 : 20 * sx / std::abs(dy / dx), 20 * sy));
    }
}

// ---------------------------------------------------------------- editing

VelRows<VelSVGDefinePoint::EditorRow> VelSVGDefinePoint::editorRows()
{
    using namespace VelLanguageArgs;
    using K = VelArgKind;
    using P = VelSVGDefinePoint;
    // "special" first: a liquid-level point joins its build before the rest is read.
    static const EditorRow table[] = {
        {{QLatin1String("special"), args(req(K::LiquidBuild)), 0}, &P::readSpecialAttribute},
        {{QLatin1String("liquidBottom"), args(req(K::Position)), 0}, &P::readLiquidBottom},
        {{QLatin1String("liquidConnectRight"), args(req(K::ConnectRight)), 0}, &P::readConnectRightAttribute},
        {{QLatin1String("dir"), args(req(K::Guide)), 0}, &P::readDir},
        {{QLatin1String("bool"), args(rep(K::RangeCondition)), 0}, &P::readBoolList},
        {{QLatin1String("result"), args(rep(K::EditAction)), 0}, &P::readResult},
    };
    return velRows(table);
}

QVector<const VelWord*> VelSVGDefinePoint::editorWords()
{
    return velWordsOf(editorRows());
}

// Names and rows come from the same table, so they share an index. A reader runs even when its
// attribute is absent and then gets a null node. For "liquidBottom", "dir", "bool" and "result"
// that clears the earlier value, while "special" and "liquidConnectRight" keep theirs.
void VelSVGDefinePoint::loadOtherInfo(QDomElement editor)
{
    // The names made once: every control point's editor is read.
    static const QVector<QString> names = [] {
        QVector<QString> list;
        for (const EditorRow& row : editorRows())
            list.append(QString(row.word));
        return list;
    }();
    const VelRows<EditorRow> rows = editorRows();
    for (int i = 0; i < int(rows.count); ++i)
        (this->*rows.first[i].run)(editor.attributeNode(names.at(i)));
}

void VelSVGDefinePoint::readSpecialAttribute(const QDomAttr& node)
{
    if (!node.isNull())
        special = node.value();
    readSpecial();
    // The point joins the build only if the engine can find that component at this moment, so the
    // build has to be there before the editor is read.
    if (engine && !liquidBuild.isEmpty()) {
        if (VelSVGBuild* build = engine->getComponent(liquidBuild))
            build->addLiquidPoint(id);
    }
}

// The text is kept beside the parsed reference because updateLiquid() tests it for emptiness to
// decide whether the bottom is overridden.
void VelSVGDefinePoint::readLiquidBottom(const QDomAttr& node)
{
    liquidBottom = node.value();
    liquidBottomRef = VelSVGRef(liquidBottom);
}

void VelSVGDefinePoint::readConnectRightAttribute(const QDomAttr& node)
{
    const QString right = node.value();
    if (!right.isEmpty())
        readLiquidConnectRight(right);
}

void VelSVGDefinePoint::readDir(const QDomAttr& node)
{
    dir = node.value();
    dirRef = VelSVGRef(dir);
}

// Names separated by ",", empty ones skipped.
void VelSVGDefinePoint::readBoolList(const QDomAttr& node)
{
    // The reader works on references into this string, so it has to be the member and must not
    // change during the call; the names kept in boolRefs are copies.
    boolName = node.value();
    boolRefs.clear();
    velReadArguments(QStringRef(&boolName), [this](const QStringRef& name) {
        if (!name.isEmpty())
            boolRefs.append(VelSVGRef(name.toString()));
    });
}

void VelSVGDefinePoint::readResult(const QDomAttr& node)
{
    results = VelSVGTool::parseEditActions(node.value());
}

// "liquid:<build>" (a third ":" part turns the own pass off), read without
// splitting: the same answer as split(':') gives.
void VelSVGDefinePoint::readSpecial()
{
    // "liquid:b1:x" has colons at 6 and 9, so the build is the 9 - 6 - 1 = 2 characters "b1" and
    // the own pass is off. "liquid:b1" has no second colon: the length -1 takes the rest and the
    // own pass is on. "liquid:" names no build and counts as no liquid point.
    const int first = special.indexOf(QLatin1Char(':'));
    const int second = first < 0 ? -1 : special.indexOf(QLatin1Char(':'), first + 1);
    const QStringRef build = first < 0 ? QStringRef() : special.midRef(first + 1, second < 0 ? -1 : second - first - 1);
    const bool liquid = first >= 0 && special.leftRef(first) == QLatin1String("liquid") && !build.isEmpty();
    liquidBuild = liquid ? build.toString() : QString();
    liquidOwnPass = liquid && second < 0;
}

// Fills the map first and then the parsed edges. A key given twice keeps the positions of its last
// item.
void VelSVGDefinePoint::readLiquidConnectRight(const QString& text)
{
    liquidConnectRight.clear();
    // An item needs a key and at least one position to be anything but noise.
    velReadList(text, [this](const VelListItem& item) {
        if (!item.hasArguments || item.moreParts || item.word.isEmpty())
            return;
        QStringList positions;
        velReadArguments(item.arguments, [&positions](const QStringRef& position) {
            if (!position.isEmpty())
                positions.append(position.toString());
        });
        if (!positions.isEmpty())
            liquidConnectRight.insert(item.word.toString(), positions);
    });
    // Rebuilt from the map, hence in key order and not in the order of the text. That order
    // matters: in updateLiquid() a later matching edge replaces an earlier one.
    liquidRight.clear();
    for (auto it = liquidConnectRight.cbegin(); it != liquidConnectRight.cend(); ++it) {
        RightEdge edge{VelSVGRef(it.key()), {}};
        for (const QString& position : it.value())
            edge.positions.append(VelSVGRef(position));
        liquidRight.append(edge);
    }
}

// Does not assign the point itself; what moves is up to the actions. A requested or guided
// position that is not finite runs none of them.
QPointF VelSVGDefinePoint::editProcess(QPointF requested)
{
    const QPointF before = point;
    if (!engine || !VelValue::finite(requested))
        return before;
    const QPointF target = guided(requested);
    if (!VelValue::finite(target))
        return before;
    // Delta and target are fixed before the loop, so the actions share the same step even if one
    // of them changes this point.
    const QPointF delta = target - point;
    for (const VelSVGTool::EditAction& action : qAsConst(results))
        VelSVGTool::runEditAction(engine, action, delta, target);
    return before;
}

// Uses the engine unchecked; editProcess() tests it first.
QPointF VelSVGDefinePoint::guided(QPointF requested) const
{
    // Only lines and circles are guides; a guide naming anything else (a
    // part, a point, a distance) is no guide, as one naming nothing.
    VelSVGElement* guide = engine->resolve(dirRef);
    if (auto* line = dynamic_cast<VelSVGDefineLine*>(guide))
        return line->getDirPoint(point, requested);
    if (auto* circle = dynamic_cast<VelSVGDefineCircle*>(guide))
        return circle->getDirPoint(point, requested);
    return requested;
}

// Stops at the first entry that is out of range. Entries that resolve to nothing or to something
// other than a definition are skipped. If A lists B and B lists A, the inner call on A returns
// true, so the result rests on the other entries.
bool VelSVGDefinePoint::isSatisfiedRange()
{
    // A list that leads back here adds no condition of its own.
    if (!engine || checkingRange)
        return true;
    checkingRange = true;
    bool satisfied = true;
    for (const VelSVGRef& name : qAsConst(boolRefs)) {
        auto* define = qobject_cast<VelSVGDefineElement*>(engine->resolve(name));
        if (define && !define->isSatisfiedRange()) {
            satisfied = false;
            // Leaves the loop instead of returning, so that the flag below is cleared; if it
            // stayed set, later checks would report true without looking.
            break;
        }
    }
    checkingRange = false;
    return satisfied;
}

// Goes through the whole list instead of stopping at the first failure. It shares the cycle flag
// with isSatisfiedRange(), so a nested call yields an empty list.
QStringList VelSVGDefinePoint::unsatisfiedRanges()
{
    QStringList names;
    if (!engine || checkingRange)
        return names;
    checkingRange = true;
    for (const VelSVGRef& name : qAsConst(boolRefs)) {
        auto* define = qobject_cast<VelSVGDefineElement*>(engine->resolve(name));
        if (define && !define->isSatisfiedRange())
            names.append(name.text);
    }
    checkingRange = false;
    return names;
}

void VelSVGDefinePoint::editPosTran(QPointF offset)
{
    const QPointF moved = point + offset;
    if (!VelValue::finite(moved))
        return;
    point = moved;
    writeBack();
}

void VelSVGDefinePoint::assignValue(VelSVGElement* source)
{
    // Any element with a position can be the source; one without changes nothing.
    if (!source)
        return;
    const QVariant value = source->getParameters(QStringLiteral("Point"));
    // The type is tested first because toPointF() turns an unrelated type into (0, 0), which would
    // move the point to the origin.
    if (value.userType() != QMetaType::QPointF)
        return;
    const QPointF p = value.toPointF();
    if (!VelValue::finite(p))
        return;
    point = p;
    writeBack();
}

// Unlike setParameters(), "Point" is also carried back to the source here. "changeAngleMidPoint"
// needs the first three keys; a missing "para4" reads as empty text, which angleMidPointOf() turns
// down, so the point stays.
void VelSVGDefinePoint::changeValue(QString name, QVariant value)
{
    if (name == QLatin1String("Point")) {
        const QPointF p = value.toPointF();
        if (!VelValue::finite(p))
            return;
        point = p;
        writeBack();
        return;
    }
    if (name == QLatin1String("changeAngleMidPoint")) {
        const QMap<QString, QVariant> map = value.toMap();
        const QString keys[] = {QStringLiteral("para1"), QStringLiteral("para2"), QStringLiteral("para3")};
        for (const QString& key : keys) {
            if (!map.contains(key))
                return;
        }
        angleMidPointOf(VelSVGRef(map.value(keys[0]).toString()), VelSVGRef(map.value(keys[1]).toString()),
                        VelSVGRef(map.value(keys[2]).toString()), map.value(QStringLiteral("para4")).toString());
        return;
    }
    if (name == QLatin1String("Result")) {
        results = VelSVGTool::parseEditActions(value.toString());
        return;
    }
    VelSVGDefineElement::changeValue(name, value);
}

// A point taken from one point of a path, or from a circle's centre, carries
// its new value back there.
void VelSVGDefinePoint::writeBack()
{
    // Call this after the point is set. The source is the method's first argument, and the run
    // pointer tells which kind of source to expect; for methods other than oneOf and getCenter
    // nothing is written.
    if (!engine || !methodEntry)
        return;
    const VelSVGRef& source = ref(0);
    if (methodEntry->run == &VelSVGDefinePoint::oneOf) {
        // Without an index there is no telling which point of the path to change.
        if (!source.hasIndex)
            return;
        VelSVGElement* path = engine->resolve(source);
        if (!path || path->objectName() != QLatin1String("VelSVGPartPath"))
            return;
        QMap<QString, QVariant> change;
        change.insert(QStringLiteral("index"), source.index);
        change.insert(QStringLiteral("value1"), point);
        path->setParameters(QStringLiteral("PointIndex"), change);
    } else if (methodEntry->run == &VelSVGDefinePoint::getCenter) {
        VelSVGElement* circle = engine->resolve(source);
        if (circle && circle->objectName() == QLatin1String("VelSVGPartCircle"))
            circle->setParameters(QStringLiteral("Point"), point);
    }
}

// Only a two-part "special" updates here, with the item's own matrix. With a third part the liquid
// waits for a matrix to arrive through setParameters().
void VelSVGDefinePoint::buildOtherInfo(QJsonObject)
{
    if (liquidOwnPass && item)
        updateLiquid(item->matrix());
}

// The liquid of the build: its outline's box under the matrix, with the top at
// this point, the bottom at "liquidBottom" if given, and the right edge drawn
// in where a "liquidConnectRight" key lies above the surface.
void VelSVGDefinePoint::updateLiquid(const QMatrix& matrix)
{
    if (!engine || !item || !VelValue::finite(matrix))
        return;
    VelSVGBuild* build = engine->getComponent(liquidBuild);
    if (!build)
        return;
    const QRectF box = build->getCompactBoundingBox();
    // All four corners are mapped, since a rotation can make any of them the outermost; the loop
    // below then takes the upright box around them.
    QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    if (!matrix.isIdentity()) {
        for (QPointF& corner : corners)
            corner = matrix.map(corner);
    }
    float left = float(corners[0].x());
    float right = left;
    float top = float(corners[0].y());
    float bottom = top;
    for (const QPointF& corner : corners) {
        left = std::min(left, float(corner.x()));
        right = std::max(right, float(corner.x()));
        top = std::min(top, float(corner.y()));
        bottom = std::max(bottom, float(corner.y()));
    }
    top = float(matrix.map(point).y());
    if (!liquidBottom.isEmpty())
        bottom = float(matrix.map(VelSVGTool::getPosition(engine, liquidBottomRef)).y());
    // Y grows downwards, so a key is above the surface when its y is smaller. With the surface at
    // 50, a key at 30 applies and one at 70 is skipped. The last matching edge decides the right
    // side.
    for (const RightEdge& edge : qAsConst(liquidRight)) {
        if (!(top > matrix.map(VelSVGTool::getPosition(engine, edge.key)).y()))
            continue;
        // Starting at the left side keeps the liquid's width from turning negative when the
        // positions lie further left.
        float edgeRight = left;
        for (const VelSVGRef& position : edge.positions)
            edgeRight = std::max(edgeRight, float(matrix.map(VelSVGTool::getPosition(engine, position)).x()));
        right = edgeRight;
    }
    const QRectF liquid(QPointF(left, top), QPointF(right, bottom));
    // QMatrix products apply the left factor first: the item's matrix is undone, then the data
    // matrix is applied. A matrix that cannot be inverted counts as the identity in this step.
    const QMatrix transform = item->matrix().inverted() * item->getDataMatirx();
    // Checked before the hand-over, so the build keeps its earlier liquid when a value is not
    // finite.
    if (!VelValue::finite(liquid.left(), liquid.top()) || !VelValue::finite(liquid.right(), liquid.bottom()) ||
        !VelValue::finite(transform))
        return;
    build->setLiquidInfo(id, liquid, transform);
}

// The given owner takes precedence over the point's own item. The marker appears only on an
// unlocked host that shows its adjusters and has a non-zero "State".
void VelSVGDefinePoint::paint(QPainter* painter, bool, VelDisciplineItem* owner)
{
    VelDisciplineItem* host = owner ? owner : item;
    if (!painter || !host || !engine || host->isLocked() || !host->isShowAdjust() ||
        host->getParameters(QStringLiteral("State")).toInt() == 0)
        return;
    const QPointF centre = host->getDataMatirx().map(point);
    // Used as the marker's full width and height, not as half of it. The integer halving shifts
    // odd sizes slightly: 7 gives 3, so the ellipse runs from 3 before the centre to 4 after it.
    const int size = engine->getRadius();
    const int half = size / 2;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(QColor(0x5a, 0x9a, 0x0c)));
    painter->drawEllipse(QRectF(centre.x() - half, centre.y() - half, size, size));
    painter->restore();
}
