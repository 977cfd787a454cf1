// Point definitions: every method of the vocabulary, the "Point" and
// "ArcPara" parameters, and the rule that a method without an answer (or
// with arguments of the wrong kind) keeps the previous value.

#include "definetestutil.h"
#include "testutil.h"

#include "VelSVGDefinePoint.h"
#include "VelSVGTool.h"

#include <cmath>
#include <limits>

using definetest::evaluate;
using definetest::L;
using definetest::P;
using definetest::pointOf;
using testutil::makeItem;

namespace {

// The point under test, "r".
QString R(const char* method, const QStringList& paras)
{
    // Arguments are numbered from 1, so {"12.5", "-3"} becomes para1="12.5" para2="-3", and an
    // empty list gives a definition without arguments.
    QString attributes;
    for (int i = 0; i < paras.size(); ++i)
        attributes += QStringLiteral(R"( para%1="%2")").arg(i + 1).arg(paras.at(i));
    // Both strings go into one arg() call, which substitutes them in a single pass; a percent sign
    // inside an argument is therefore not taken for a place marker.
    return QStringLiteral(R"(<define id="r" type="point" method="%1"%2/>)").arg(QLatin1String(method), attributes);
}

// Circle parts at the origin (radius 5) and at (100, 100) (radius 10), and a polyline.
QString withParts(const QString& logic)
{
    // The parts stand beside the logic element, so definitions can refer to them by id. A polyline
    // point is named by id and index counted from 0: "q:1" is (5, 5).
    return QStringLiteral(R"(<circle id="k" cx="0" cy="0" r="5"/><circle id="k100" cx="100" cy="100" )"
                          R"(r="10"/><polyline id="q" points="0,0 5,5"/><logic>%1</logic>)")
        .arg(logic);
}

// The crossing of a horizontal line through (0, 5) and a vertical one through (3, 0).
const QString crossing =
    P("a", 0, 5) + P("b", 10, 5) + P("c", 3, 0) + P("d", 3, 1) + L("l1", "a", "b") + L("l2", "c", "d");
// A horizontal line at y = 3 from the left towards the circle k.
const QString rayAtThree = P("a", -10, 3) + P("b", 0, 3) + L("l1", "a", "b");
// With y growing downwards, y = -3 lies above the centre of k. It crosses that circle at x = -4
// and x = 4, because 4² + 3² = 5².
const QString lineAboveCentre = P("a", -10, -3) + P("b", 10, -3) + L("l1", "a", "b");
// A base of length 10 along the x axis, so distances and turns measured from it can be checked by
// eye.
const QString alongX = P("a", 0, 0) + P("b", 10, 0);
// A distance of value 3: the point (1, 3) above the x axis.
const QString distanceThree = P("o", 0, 0) + P("x", 10, 0) + P("h", 1, 3) + L("axis", "o", "x") +
                              QStringLiteral(R"(<define id="three" type="dis" method="vertDis" para1="h" )"
                                             R"(para2="axis"/>)");

} // namespace

// Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once for each row
// of that table. Each run builds its own item, so no row sees positions moved by another. The id
// "r" ties the tables to the checks: rows write the definition through R(), and the test slots
// look it up by that id.
class tst_DefinePoint : public QObject
{
    Q_OBJECT

private slots:
    void methods_data();
    void methods();
    void keepsValueWithoutAnswer_data();
    void keepsValueWithoutAnswer();
    void pointParameter();
    void arcPara_data();
    void arcPara();
    void hostileNumbersNeverStored_data();
    void hostileNumbersNeverStored();
};

// Each row gives a document and the value "r" must have. A new point starts at (0, 0), so that is
// also the expected value where a method has no answer on its very first run.
void tst_DefinePoint::methods_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("null") << withParts(R("null", {"12.5", "-3"})) << QPointF(12.5, -3);
    // An unreadable or non-finite coordinate counts as 0 by itself; the other coordinate is still
    // used.
    QTest::newRow("null reads nan as 0") << withParts(R("null", {"nan", "4"})) << QPointF(0, 4);
    QTest::newRow("null without numbers") << withParts(R("null", {})) << QPointF(0, 0);
    // Method names are case-sensitive. The middle of (1, 1) with itself would be (1, 1), so (0, 0)
    // shows that "Middle" ran nothing.
    QTest::newRow("unknown method") << withParts(P("a", 1, 1) + R("Middle", {"a", "a"})) << QPointF(0, 0);

    QTest::newRow("middle") << withParts(P("a", 0, 0) + P("b", 10, 4) + R("middle", {"a", "b"})) << QPointF(5, 2);
    // A position that cannot be found is read as (0, 0) rather than stopping the method: (0 + 10)
    // / 2 = 5 and (0 + 6) / 2 = 3.
    QTest::newRow("middle of a missing position and (10, 6)")
        << withParts(P("b", 10, 6) + R("middle", {"nothing", "b"})) << QPointF(5, 3);

    QTest::newRow("oneOf a point") << withParts(P("a", 3, 7) + R("oneOf", {"a"})) << QPointF(3, 7);
    QTest::newRow("oneOf a polyline point") << withParts(R("oneOf", {"q:1"})) << QPointF(5, 5);
    // For a circle part the position is its centre.
    QTest::newRow("oneOf a circle part") << withParts(R("oneOf", {"k100"})) << QPointF(100, 100);
    QTest::newRow("oneOf past the polyline's end") << withParts(R("oneOf", {"q:9"})) << QPointF(0, 0);

    QTest::newRow("getCenter") << withParts(R("getCenter", {"k100"})) << QPointF(100, 100);
    // Here the argument must be a circle; the position (3, 7) is not taken over, unlike with
    // oneOf.
    QTest::newRow("getCenter of a point definition")
        << withParts(P("a", 3, 7) + R("getCenter", {"a"})) << QPointF(0, 0);

    // Angles are in radians and grow from the positive x axis towards positive y, which is
    // downwards on the screen. Angle 0 therefore gives (100 + 10, 100), and a quarter turn gives
    // (100, 100 + 10).
    QTest::newRow("onCircle at 0: rightmost") << withParts(R("onCircle", {"k100", "0"})) << QPointF(110, 100);
    QTest::newRow("onCircle at 1.57: below") << withParts(R("onCircle", {"k100", "1.57"})) << QPointF(100, 110);
    QTest::newRow("onCircle at 3.14: leftmost") << withParts(R("onCircle", {"k100", "3.14"})) << QPointF(90, 100);
    QTest::newRow("onCircle at -1.57: above") << withParts(R("onCircle", {"k100", "-1.57"})) << QPointF(100, 90);
    QTest::newRow("onCircle of a polyline") << withParts(R("onCircle", {"q", "0"})) << QPointF(0, 0);

    // l2 runs from (3, 0) to (3, 1) and does not itself reach y = 5; the crossing is found because
    // both are taken as endless lines.
    QTest::newRow("interWithTwoLine") << withParts(crossing + R("interWithTwoLine", {"l1", "l2"})) << QPointF(3, 5);
    // l2 starts at (3, 10) and points down, away from y = 5. For endless lines the direction does
    // not matter, so the crossing still counts.
    QTest::newRow("interWithTwoLine behind a start")
        << withParts(P("a", 0, 5) + P("b", 10, 5) + P("c", 3, 10) + P("d", 3, 11) + L("l1", "a", "b") +
                     L("l2", "c", "d") + R("interWithTwoLine", {"l1", "l2"}))
        << QPointF(3, 5);
    // A ray starts at its first point and goes on past its second: the crossing lies beyond d at
    // (3, 1), but ahead of c.
    QTest::newRow("interWithTwoArrow") << withParts(crossing + R("interWithTwoArrow", {"l1", "l2"})) << QPointF(3, 5);
    // The geometry that answers for endless lines has no answer here, because (3, 5) lies 5 behind
    // the start of l2.
    QTest::newRow("interWithTwoArrow behind a start")
        << withParts(P("a", 0, 5) + P("b", 10, 5) + P("c", 3, 10) + P("d", 3, 11) + L("l1", "a", "b") +
                     L("l2", "c", "d") + R("interWithTwoArrow", {"l1", "l2"}))
        << QPointF(0, 0);
    QTest::newRow("interWithTwoLine of a missing line")
        << withParts(crossing + R("interWithTwoLine", {"l1", "no"})) << QPointF(0, 0);

    // At y = 3 the circle is crossed where x² = 25 - 9 = 16. Coming from x = -10, the ray meets x
    // = -4 first, so that is "near" and x = 4 is "far".
    QTest::newRow("ray and circle: near")
        << withParts(rayAtThree + R("interWithArrowAndCircle", {"l1", "k", "near"})) << QPointF(-4, 3);
    QTest::newRow("ray and circle: far") << withParts(rayAtThree + R("interWithArrowAndCircle", {"l1", "k", "far"}))
                                         << QPointF(4, 3);
    // The ray starts inside the circle at x = 0, so the crossing at x = -4 lies behind it and x =
    // 4 is the one ahead.
    QTest::newRow("ray from inside: far is the one ahead")
        << withParts(P("a", 0, 3) + P("b", 1, 3) + L("l1", "a", "b") + R("interWithArrowAndCircle", {"l1", "k", "far"}))
        << QPointF(4, 3);
    // "left" belongs to the line method; this one knows "near" and "far", and an unknown key gives
    // no answer.
    QTest::newRow("ray and circle: unknown key")
        << withParts(rayAtThree + R("interWithArrowAndCircle", {"l1", "k", "left"})) << QPointF(0, 0);
    // The ray runs at y = 6, which is more than the radius 5 away from the centre.
    QTest::newRow("ray and circle: misses") << withParts(P("a", -10, 6) + P("b", 0, 6) + L("l1", "a", "b") +
                                                         R("interWithArrowAndCircle", {"l1", "k", "far"}))
                                            << QPointF(0, 0);

    // The sides are those seen when facing from the line towards the centre, not those of the
    // page. This line is above the centre, so one faces down the screen and "left" is the larger
    // x, 4. For a line below the centre it is the smaller x.
    QTest::newRow("line and circle: left")
        << withParts(lineAboveCentre + R("interLeftRightWithLineAndCircle", {"l1", "k", "left"})) << QPointF(4, -3);
    QTest::newRow("line and circle: right")
        << withParts(lineAboveCentre + R("interLeftRightWithLineAndCircle", {"l1", "k", "right"})) << QPointF(-4, -3);
    QTest::newRow("line and circle: unknown key")
        << withParts(lineAboveCentre + R("interLeftRightWithLineAndCircle", {"l1", "k", "near"})) << QPointF(0, 0);

    // The distance is measured from the first point towards the second: (0, 0) + 3 * (10, 0) / 10
    // = (3, 0). A negative one goes the opposite way, behind the first point.
    QTest::newRow("at distance 3") << withParts(alongX + R("ptAccordBaseDistance", {"a", "b", "3"})) << QPointF(3, 0);
    QTest::newRow("at distance -3") << withParts(alongX + R("ptAccordBaseDistance", {"a", "b", "-3"}))
                                    << QPointF(-3, 0);
    // The distance may be the id of a distance definition instead of a number. "three" measures
    // from (1, 3) to the x axis, which is 3.
    QTest::newRow("at a distance definition")
        << withParts(distanceThree + alongX + R("ptAccordBaseDistance", {"a", "b", "three"})) << QPointF(3, 0);
    // This method measures from the second point and carries on in the same direction: 10 + 3 =
    // 13. A negative distance comes back towards the first point: 10 - 3 = 7.
    QTest::newRow("beyond the end by 3") << withParts(alongX + R("ptAccordDesDistance", {"a", "b", "3"}))
                                         << QPointF(13, 0);
    QTest::newRow("beyond the end by -3")
        << withParts(alongX + R("ptAccordDesDistance", {"a", "b", "-3"})) << QPointF(7, 0);
    QTest::newRow("beyond by a distance definition")
        << withParts(distanceThree + alongX + R("ptAccordDesDistance", {"a", "b", "three"})) << QPointF(13, 0);

    // The arguments are the centre, the point to turn and the angle in degrees. A positive angle
    // turns anticlockwise on the screen, so (10, 0) goes up to (0, -10).
    QTest::newRow("rotate by 90: above") << withParts(alongX + R("rotate", {"a", "b", "90"})) << QPointF(0, -10);
    QTest::newRow("rotate by -90: below") << withParts(alongX + R("rotate", {"a", "b", "-90"})) << QPointF(0, 10);
    // The offset from the centre is (5, 0); half a turn makes it (-5, 0), and adding (5, 5) again
    // gives (0, 5).
    QTest::newRow("rotate by 180 about (5, 5)")
        << withParts(P("c", 5, 5) + P("p", 10, 5) + R("rotate", {"c", "p", "180"})) << QPointF(0, 5);
    // An angle that is not a number counts as 0, so the method still answers, with the unturned
    // point.
    QTest::newRow("rotate by nan: not at all") << withParts(alongX + R("rotate", {"a", "b", "nan"})) << QPointF(10, 0);

    const QString vertex = P("a", 0, 0);
    // The expected points lie on the ray from the vertex through the middle of the two arm ends,
    // scaled so that the larger coordinate is 20. Here the middle (5, 5) gives (20, 20); in the
    // next row the middle (-10, 1) gives (-20, 2). The pair of numbers in the last argument does
    // not shift these values.
    QTest::newRow("angleMidPoint, equal arms")
        << withParts(vertex + P("b", 10, 0) + P("c", 0, 10) + R("angleMidPoint", {"a", "b", "c", "1,2"}))
        << QPointF(20, 20);
    QTest::newRow("angleMidPoint, mostly left")
        << withParts(vertex + P("b", -10, 0) + P("c", -10, 2) + R("angleMidPoint", {"a", "b", "c", "1,2"}))
        << QPointF(-20, 2);
    QTest::newRow("angleMidPoint, mostly up")
        << withParts(vertex + P("b", 0, -10) + P("c", 2, -10) + R("angleMidPoint", {"a", "b", "c", "0,0"}))
        << QPointF(2, -20);
    QTest::newRow("angleMidPoint, straight down")
        << withParts(vertex + P("b", -5, 10) + P("c", 5, 10) + R("angleMidPoint", {"a", "b", "c", "0,0"}))
        << QPointF(0, 20);
    // The middle of (-5, 0) and (5, 0) is the vertex itself, so there is no direction to scale
    // along and the value stays (0, 0).
    QTest::newRow("angleMidPoint, arms' middle on the vertex")
        << withParts(vertex + P("b", -5, 0) + P("c", 5, 0) + R("angleMidPoint", {"a", "b", "c", "0,0"}))
        << QPointF(0, 0);
    // The last argument must hold exactly two numbers. With one or with three there is no answer,
    // although these same arms give (20, 20) with two.
    QTest::newRow("angleMidPoint, one number")
        << withParts(vertex + P("b", 10, 0) + P("c", 0, 10) + R("angleMidPoint", {"a", "b", "c", "1"}))
        << QPointF(0, 0);
    QTest::newRow("angleMidPoint, three numbers")
        << withParts(vertex + P("b", 10, 0) + P("c", 0, 10) + R("angleMidPoint", {"a", "b", "c", "1,2,3"}))
        << QPointF(0, 0);
}

// Checks the value along separate routes: after loading, through the position lookup and through
// the object, and again after an evaluation, which must not make it drift.
void tst_DefinePoint::methods()
{
    QFETCH(QString, content);
    QFETCH(QPointF, expected);
    auto t = makeItem(content);
    VelVectorium* engine = t->engine();
    // The cast gives null if "r" is missing or is not a point definition, so the check below it
    // guards everything that follows.
    auto* r = qobject_cast<VelSVGDefinePoint*>(engine->getObj(QStringLiteral("r"), true));
    QVERIFY(r);
    VEL_COMPARE_POINT(pointOf(engine, "r"), expected);
    VEL_COMPARE_POINT(r->getPoint(), expected);
    evaluate(engine);
    VEL_COMPARE_POINT(pointOf(engine, "r"), expected);
    // The constructor alone already runs the method.
    const VelSVGDefinePoint fresh(engine, t->item.get(), r->getElement());
    // This second object is built from the same element and is compared without evaluating it; the
    // engine already holds the positions it refers to.
    VEL_COMPARE_POINT(fresh.getPoint(), expected);
}

// A row gives a document in which "r" has an answer, then moves positions or changes arguments.
// Where the answer is lost, "after" repeats "before". The rows whose "after" differs show that
// evaluation really does run again, so that a kept value means something.
void tst_DefinePoint::keepsValueWithoutAnswer_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QPointF>("before");
    QTest::addColumn<QVariantMap>("moves");   // position reference -> new position
    QTest::addColumn<QVariantMap>("changes"); // "ParaN" -> new argument of "r"
    QTest::addColumn<QPointF>("after");

    // The map is sorted by key, so moves are applied in the order of their ids and not in the
    // order listed.
    const auto moves = [](std::initializer_list<std::pair<QString, QPointF>> list) {
        QVariantMap map;
        for (const auto& entry : list)
            map.insert(entry.first, entry.second);
        return map;
    };
    const QVariantMap none;

    QTest::newRow("a middle follows its positions") << withParts(alongX + R("middle", {"a", "b"})) << QPointF(5, 0)
                                                    << moves({{"b", QPointF(20, 10)}}) << none << QPointF(10, 5);
    // With b on top of a there is no direction to measure along, and the earlier (3, 0) stays.
    QTest::newRow("at distance: equal points")
        << withParts(alongX + R("ptAccordBaseDistance", {"a", "b", "3"})) << QPointF(3, 0)
        << moves({{"b", QPointF(0, 0)}}) << none << QPointF(3, 0);
    QTest::newRow("beyond the end: equal points")
        << withParts(alongX + R("ptAccordDesDistance", {"a", "b", "3"})) << QPointF(13, 0)
        << moves({{"b", QPointF(0, 0)}}) << none << QPointF(13, 0);
    // l2 now runs from (3, 0) to (13, 0), horizontal like l1, so the two never meet.
    QTest::newRow("lines turn parallel") << withParts(crossing + R("interWithTwoLine", {"l1", "l2"})) << QPointF(3, 5)
                                         << moves({{"d", QPointF(13, 0)}}) << none << QPointF(3, 5);
    QTest::newRow("a line shrinks to a point")
        << withParts(crossing + R("interWithTwoLine", {"l1", "l2"})) << QPointF(3, 5) << moves({{"d", QPointF(3, 0)}})
        << none << QPointF(3, 5);
    // Both points of l2 move, so it still points down but starts at (3, 10), past the crossing at
    // (3, 5).
    QTest::newRow("rays part behind a start")
        << withParts(crossing + R("interWithTwoArrow", {"l1", "l2"})) << QPointF(3, 5)
        << moves({{"c", QPointF(3, 10)}, {"d", QPointF(3, 11)}}) << none << QPointF(3, 5);
    QTest::newRow("ray moves off the circle")
        << withParts(rayAtThree + R("interWithArrowAndCircle", {"l1", "k", "far"})) << QPointF(4, 3)
        << moves({{"a", QPointF(-10, 6)}, {"b", QPointF(0, 6)}}) << none << QPointF(4, 3);
    QTest::newRow("ray shrinks to a point")
        << withParts(rayAtThree + R("interWithArrowAndCircle", {"l1", "k", "near"})) << QPointF(-4, 3)
        << moves({{"b", QPointF(-10, 3)}}) << none << QPointF(-4, 3);
    // At y = 0 the centre lies on the line, so neither crossing can be called left or right.
    QTest::newRow("line through the circle's exact centre")
        << withParts(lineAboveCentre + R("interLeftRightWithLineAndCircle", {"l1", "k", "left"})) << QPointF(4, -3)
        << moves({{"a", QPointF(-10, 0)}, {"b", QPointF(10, 0)}}) << none << QPointF(4, -3);
    // Single-precision noise decides neither the sides nor the touching.
    const QString centred = QStringLiteral(R"(<circle id="kc" cx="97.7" cy="97.1" r="5"/>)");
    // The line at first runs 3 below the centre, crossing at 97.7 - 4 = 93.7 and 97.7 + 4 = 101.7;
    // facing up to the centre, the left one is 93.7. Then b is put on the centre itself.
    // Coordinates such as 97.7 have no exact binary form, so the centre may compute as slightly
    // off the line, and that must not pick a side.
    QTest::newRow("line turned through the centre of a circle off the origin")
        << centred + withParts(P("a", 59.1, 100.1) + P("b", 120, 100.1) + L("l1", "a", "b") +
                               R("interLeftRightWithLineAndCircle", {"l1", "kc", "left"}))
        << QPointF(93.7, 100.1) << moves({{"a", QPointF(59.1, 105.3)}, {"b", QPointF(97.7, 97.1)}}) << none
        << QPointF(93.7, 100.1);
    const QString touching = QStringLiteral(R"(<circle id="kt" cx="50" cy="50" r="10"/>)");
    // The line y = 40 touches the top of the circle, at 50 - 10. Line and circle are then moved by
    // the same (7.77, 0.13), so they still touch, at (57.77, 40.13). Rounding may make the
    // distance a little more than the radius; the method must still answer.
    QTest::newRow("touching line moved with its circle")
        << touching + withParts(P("a", 30, 40) + P("b", 70, 40) + L("l1", "a", "b") +
                                R("interLeftRightWithLineAndCircle", {"l1", "kt", "right"}))
        << QPointF(50, 40)
        << moves({{"a", QPointF(37.77, 40.13)}, {"b", QPointF(77.77, 40.13)}, {"kt", QPointF(57.77, 50.13)}}) << none
        << QPointF(57.77, 40.13);
    QTest::newRow("touching ray moved with its circle")
        << touching + withParts(P("a", 30, 40) + P("b", 70, 40) + L("l1", "a", "b") +
                                R("interWithArrowAndCircle", {"l1", "kt", "far"}))
        << QPointF(50, 40)
        << moves({{"a", QPointF(37.77, 40.13)}, {"b", QPointF(77.77, 40.13)}, {"kt", QPointF(57.77, 50.13)}}) << none
        << QPointF(57.77, 40.13);
    QTest::newRow("line beside the circle shrinks to a point")
        << withParts(lineAboveCentre + R("interLeftRightWithLineAndCircle", {"l1", "k", "right"})) << QPointF(-4, -3)
        << moves({{"b", QPointF(-10, -3)}}) << none << QPointF(-4, -3);
    QTest::newRow("line moves off the circle")
        << withParts(lineAboveCentre + R("interLeftRightWithLineAndCircle", {"l1", "k", "right"})) << QPointF(-4, -3)
        << moves({{"a", QPointF(-10, 6)}, {"b", QPointF(10, 6)}}) << none << QPointF(-4, -3);

    // "a" exists and has a position, but it is not a circle. The wrong kind of argument counts as
    // no answer, not as a circle at that point.
    QTest::newRow("circle argument names a point")
        << withParts(rayAtThree + R("interWithArrowAndCircle", {"l1", "k", "far"})) << QPointF(4, 3) << none
        << QVariantMap{{"Para2", "a"}} << QPointF(4, 3);
    QTest::newRow("circle argument names a polyline")
        << withParts(lineAboveCentre + R("interLeftRightWithLineAndCircle", {"l1", "k", "left"})) << QPointF(4, -3)
        << none << QVariantMap{{"Para2", "q"}} << QPointF(4, -3);
    QTest::newRow("circle argument names nothing") << withParts(R("onCircle", {"k100", "0"})) << QPointF(110, 100)
                                                   << none << QVariantMap{{"Para1", "nothing"}} << QPointF(110, 100);
    QTest::newRow("centre argument names a line") << withParts(crossing + R("getCenter", {"k100"})) << QPointF(100, 100)
                                                  << none << QVariantMap{{"Para1", "l1"}} << QPointF(100, 100);
    QTest::newRow("distance argument names a point")
        << withParts(alongX + R("ptAccordBaseDistance", {"a", "b", "3"})) << QPointF(3, 0) << none
        << QVariantMap{{"Para3", "a"}} << QPointF(3, 0);
    // "right" is a key of the line method, so this one finds nothing under it.
    QTest::newRow("key changes to one the map lacks")
        << withParts(rayAtThree + R("interWithArrowAndCircle", {"l1", "k", "far"})) << QPointF(4, 3) << none
        << QVariantMap{{"Para3", "right"}} << QPointF(4, 3);

    // The move sets "r" itself. Evaluating again must not bring back the (1, 2) from the
    // arguments.
    QTest::newRow("null keeps a value set from outside")
        << withParts(R("null", {"1", "2"})) << QPointF(1, 2) << moves({{"r", QPointF(8, 9)}}) << none << QPointF(8, 9);
    // With b at (-10, 0) the middle of the arms becomes (-5, 5), on another ray, yet the value
    // from loading stays.
    QTest::newRow("angleMidPoint is not re-evaluated")
        << withParts(P("a", 0, 0) + P("b", 10, 0) + P("c", 0, 10) + R("angleMidPoint", {"a", "b", "c", "1,2"}))
        << QPointF(20, 20) << moves({{"b", QPointF(-10, 0)}}) << none << QPointF(20, 20);
}

// The order matters: the first evaluation gives "r" a valid value to keep, then positions move,
// then arguments change. Only after that are the other definitions recorded, so their moved
// positions are part of what must stay.
void tst_DefinePoint::keepsValueWithoutAnswer()
{
    QFETCH(QString, content);
    QFETCH(QPointF, before);
    QFETCH(QVariantMap, moves);
    QFETCH(QVariantMap, changes);
    QFETCH(QPointF, after);
    auto t = makeItem(content);
    VelVectorium* engine = t->engine();
    evaluate(engine);
    VEL_COMPARE_POINT(pointOf(engine, "r"), before);

    for (auto it = moves.cbegin(); it != moves.cend(); ++it)
        VelSVGTool::setPosition(engine, it.key(), it.value().toPointF());
    // The cast is unchecked, so each row must define "r" as a definition element.
    auto* r = static_cast<VelSVGDefineElement*>(engine->getObj(QStringLiteral("r"), true));
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        r->changeValue(it.key(), it.value());

    // Other definitions stay as they were, whatever "r" now names.
    QVector<QPointF> others;
    // A definition that offers no point converts to (0, 0) both times and so compares equal.
    for (VelSVGElement* define : engine->getDefines())
        others << define->getParameters(QStringLiteral("Point")).toPointF();
    // Evaluated twice, because a kept value must also survive a later pass that starts from it.
    evaluate(engine);
    evaluate(engine);
    VEL_COMPARE_POINT(pointOf(engine, "r"), after);
    // Guards against writing into whatever "r" now names, such as the point "a" given in place of
    // a circle. The comparison goes by index, so it needs the list of definitions to keep its
    // order.
    if (!changes.isEmpty()) {
        for (int i = 0; i < engine->getDefines().size(); ++i) {
            if (engine->getDefines().at(i) != r)
                QCOMPARE(engine->getDefines().at(i)->getParameters(QStringLiteral("Point")).toPointF(), others.at(i));
        }
    }
}

// "m" copies the position of "r", which makes it visible whether a change to "r" reaches
// definitions that depend on it.
void tst_DefinePoint::pointParameter()
{
    auto t = makeItem(withParts(alongX + R("middle", {"a", "b"}) +
                                QStringLiteral(R"(<define id="m" type="point" method="oneOf" para1="r"/>)")));
    VelVectorium* engine = t->engine();
    VelSVGElement* r = engine->getObj(QStringLiteral("r"), true);
    QCOMPARE(r->getParameters(QStringLiteral("Point")).userType(), int(QMetaType::QPointF));

    // Setting the value stores it and nothing else: no re-evaluation, no
    // write-back into the positions it came from.
    r->setParameters(QStringLiteral("Point"), QPointF(-1, 7));
    QCOMPARE(pointOf(engine, "r"), QPointF(-1, 7));
    QCOMPARE(pointOf(engine, "a"), QPointF(0, 0));
    QCOMPARE(pointOf(engine, "b"), QPointF(10, 0));
    QCOMPARE(pointOf(engine, "m"), QPointF(5, 0));
    // Recalculating "m" alone reads the stored value of "r"; it does not make "r" compute its own
    // again.
    engine->getObj(QStringLiteral("m"), true)->recaculate();
    QCOMPARE(pointOf(engine, "m"), QPointF(-1, 7));

    const double inf = std::numeric_limits<double>::infinity();
    // One non-finite coordinate rejects the whole point: neither the 0 in this call nor the 0 in
    // the next one is stored.
    r->setParameters(QStringLiteral("Point"), QPointF(inf, 0));
    r->setParameters(QStringLiteral("Point"), QPointF(0, std::nan("")));
    QCOMPARE(pointOf(engine, "r"), QPointF(-1, 7));

    // A recalculation discards the value set from outside: the middle of (0, 0) and (10, 0) is (5,
    // 0) again.
    r->recaculate();
    QCOMPARE(pointOf(engine, "r"), QPointF(5, 0));
}

// The angle is the direction from the centre to the point, growing downwards on the screen. A
// point straight right of the centre is reported as a full turn, 6.2831852, not as 0. Rows with
// "answers" false fill the remaining columns with values that are not looked at.
void tst_DefinePoint::arcPara_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<float>("radius");
    QTest::addColumn<double>("angle");

    QTest::newRow("onCircle at 0") << withParts(R("onCircle", {"k100", "0"})) << true << QPointF(100, 100) << 10.0f
                                   << 6.2831852;
    // The argument 1.57 must come back as a quarter turn, 1.5707963. The difference of 0.0008 is
    // far above the tolerance, so the short form is not passed through as it stands.
    QTest::newRow("onCircle at 1.57: below")
        << withParts(R("onCircle", {"k100", "1.57"})) << true << QPointF(100, 100) << 10.0f << 1.5707963;
    // The point is (-4, 3), down and to the left, at pi - atan(3 / 4), about 2.498; the expression
    // reaches the same number from a full turn.
    QTest::newRow("ray and circle: near") << withParts(rayAtThree + R("interWithArrowAndCircle", {"l1", "k", "near"}))
                                          << true << QPointF(0, 0) << 5.0f << 6.2831852 - (3.1415926 + std::atan(0.75));
    QTest::newRow("line and circle: left")
        << withParts(lineAboveCentre + R("interLeftRightWithLineAndCircle", {"l1", "k", "left"})) << true
        << QPointF(0, 0) << 5.0f << 6.2831852 - std::atan(0.75);
    // The line x = -5 touches the circle in the single point (-5, 0), half a turn from the
    // positive x axis.
    QTest::newRow("line touching the circle straight left of the centre")
        << withParts(P("a", -5, -10) + P("b", -5, 10) + L("l1", "a", "b") +
                     R("interLeftRightWithLineAndCircle", {"l1", "k", "right"}))
        << true << QPointF(0, 0) << 5.0f << 6.2831852 - 3.1415926;
    QTest::newRow("not circle-based") << withParts(alongX + R("middle", {"a", "b"})) << false << QPointF() << 0.0f
                                      << 0.0;
    QTest::newRow("unknown method") << withParts(R("circle", {"k"})) << false << QPointF() << 0.0f << 0.0;
    QTest::newRow("circle missing") << withParts(R("onCircle", {"nothing", "0"})) << false << QPointF() << 0.0f << 0.0;
}

void tst_DefinePoint::arcPara()
{
    QFETCH(QString, content);
    QFETCH(bool, answers);
    QFETCH(QPointF, centre);
    QFETCH(float, radius);
    QFETCH(double, angle);
    auto t = makeItem(content);
    const QVariant value = t->engine()->getObj(QStringLiteral("r"), true)->getParameters(QStringLiteral("ArcPara"));
    // Without a circle the parameter is an invalid variant, not an empty map, so a caller can tell
    // the two apart.
    if (!answers) {
        QVERIFY(!value.isValid());
        return;
    }
    const QMap<QString, QVariant> map = value.toMap();
    // QMap lists its keys in sorted order, so the expected list is alphabetical; comparing whole
    // lists also catches an extra key.
    QCOMPARE(map.keys(), (QStringList{"angle", "cx", "cy", "rx", "ry"}));
    QCOMPARE(map.value("cx").toDouble(), centre.x());
    QCOMPARE(map.value("cy").toDouble(), centre.y());
    QCOMPARE(map.value("rx").toFloat(), radius);
    QCOMPARE(map.value("ry").toFloat(), radius);
    const double actual = map.value("angle").toDouble();
    // The tolerance covers the expected values, which are written with seven decimals of pi; the
    // message prints enough digits to show a miss of that size.
    QVERIFY2(testutil::fuzzyEqual(actual, angle, 1e-6), qPrintable(QString::number(actual, 'g', 9)));
}

// The numbers sit at the edges of single precision: 3e38 still fits, but twice that overflows;
// 1e39 does not fit at all; 1e-38 is below the smallest normal value.
void tst_DefinePoint::hostileNumbersNeverStored_data()
{
    QTest::addColumn<QString>("number");
    for (const char* number : {"3e38", "-3e38", "1e-38", "nan", "inf", "-inf", "1e39"})
        QTest::newRow(number) << QString::fromLatin1(number);
}

// Every method over positions, circles and distances made of extreme or
// unreadable numbers: whatever comes out, no point holds NaN or infinity.
void tst_DefinePoint::hostileNumbersNeverStored()
{
    QFETCH(QString, number);
    const QString n = number;
    // One arg() call fills every %1, so with n as the number the points are a = (n, n), b = (n, 1)
    // and c = (-1, n).
    const QString points = QStringLiteral(R"(<define id="a" type="point" method="null" para1="%1" para2="%1"/>)"
                                          R"(<define id="b" type="point" method="null" para1="%1" para2="1"/>)"
                                          R"(<define id="c" type="point" method="null" para1="-1" para2="%1"/>)")
                               .arg(n) +
                           L("l1", "a", "b") + L("l2", "b", "c") +
                           QStringLiteral(R"(<define id="d" type="dis" method="vertDis" para1="c" para2="l1"/>)");
    QString methods;
    int count = 0;
    const auto add = [&](const char* method, const QStringList& paras) {
        // R() names each definition "r"; renaming them r1, r2 and so on keeps the ids unique, so
        // that all of them live in one document.
        methods += R(method, paras).replace(QLatin1String(R"(id="r")"), QStringLiteral(R"(id="r%1")").arg(++count));
    };
    add("middle", {"a", "b"});
    add("oneOf", {"a"});
    add("getCenter", {"k"});
    add("onCircle", {"k", n});
    add("interWithTwoLine", {"l1", "l2"});
    add("interWithTwoArrow", {"l1", "l2"});
    add("interWithArrowAndCircle", {"l1", "k", "near"});
    add("interWithArrowAndCircle", {"l2", "k", "far"});
    add("interLeftRightWithLineAndCircle", {"l1", "k", "left"});
    add("interLeftRightWithLineAndCircle", {"l2", "k", "right"});
    add("ptAccordBaseDistance", {"a", "b", "d"});
    add("ptAccordBaseDistance", {"c", "b", n});
    add("ptAccordDesDistance", {"a", "c", "d"});
    add("ptAccordDesDistance", {"b", "c", n});
    add("rotate", {"a", "b", n});
    add("rotate", {"c", "a", "90"});
    add("angleMidPoint", {"a", "b", "c", "1,1"});
    const QString content =
        QStringLiteral(R"(<circle id="k" cx="%1" cy="%1" r="%1"/><logic>%2%3</logic>)").arg(n, points, methods);
    auto t = makeItem(content);
    VelVectorium* engine = t->engine();
    evaluate(engine);
    // The six are a, b, c, l1, l2 and d. The count shows that no definition was dropped, which
    // would let the loop below pass without testing it.
    QCOMPARE(engine->getDefines().size(), 6 + count);
    for (VelSVGElement* define : engine->getDefines()) {
        const QPointF p = define->getParameters(QStringLiteral("Point")).toPointF();
        QVERIFY2(std::isfinite(p.x()) && std::isfinite(p.y()), qPrintable(define->getId()));
    }
}

// Supplies main() with an application object. The include after it is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(tst_DefinePoint)
#include "tst_definepoint.moc"
