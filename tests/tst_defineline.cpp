// Line and circle definitions: their methods, parameters, moves and the
// guide answers that dragged points follow.

#include "definetestutil.h"
#include "testutil.h"

#include "VelSVGDefineCircle.h"
#include "VelSVGDefineLine.h"
#include "VelSVGTool.h"
#include "VelValue.h"

using definetest::logic;
using definetest::movablePoint;
using testutil::makeItem;

namespace {

// The cast gives null when the id finds nothing or finds an object of another class. Some tests
// check for that with QVERIFY and others use the pointer at once, so an id passed here has to
// match a line definition in the markup.
VelSVGDefineLine* lineOf(testutil::TestItem& item, const QString& id)
{
    return dynamic_cast<VelSVGDefineLine*>(item.engine()->getObj(id, true));
}

// Null under the same conditions as lineOf(), here for an object that is not a circle definition.
VelSVGDefineCircle* circleOf(testutil::TestItem& item, const QString& id)
{
    return dynamic_cast<VelSVGDefineCircle*>(item.engine()->getObj(id, true));
}

// A line through two movable points "A" and "B", named "L".
std::unique_ptr<testutil::TestItem> lineItem(const QPointF& a, const QPointF& b)
{
    // The points are defined ahead of the line that names them, and they are movable so that a
    // test can shift them with setPosition() and then re-evaluate.
    return makeItem(logic(movablePoint("A", a) + movablePoint("B", b) +
                          R"(<define id="L" type="line" method="lineWithTwoPt" para1="A" para2="B"/>)"));
}

} // namespace

// The class has no fields: each test builds its own item, so no test depends on what another left
// behind. Qt Test runs the private slots in order of declaration and calls a test once per row of
// the slot that has its name plus "_data", so a new table needs exactly that name.
class tst_DefineLine : public QObject
{
    Q_OBJECT

private slots:
    void lineWithTwoPt();
    void lineFollowsItsPoints();
    void lineFromDrawingParts();
    void parallelLine_data();
    void parallelLine();
    void parallelToDegenerateGuide();
    void parallelToUnreadableGuide();
    void lineDirPoint_data();
    void lineDirPoint();
    void lineDirPointOnDegenerateLine();
    void pointIndex_data();
    void pointIndex();
    void lineEditPosTran();
    void lineWithoutMethod();

    void fixedCircle();
    void twoPointRadius_data();
    void twoPointRadius();
    void writtenValuesStickOnlyWithoutMethod_data();
    void writtenValuesStickOnlyWithoutMethod();
    void circleDirPoint_data();
    void circleDirPoint();
    void circleEditPosTran();
    void nonFiniteValuesAreRefused();
};

void tst_DefineLine::lineWithTwoPt()
{
    auto t = lineItem(QPointF(0, 0), QPointF(10, 0));
    VelSVGDefineLine* line = lineOf(*t, "L");
    QVERIFY(line);
    // The arguments come back as the ids written in the markup, in order, not as resolved
    // coordinates.
    QCOMPARE(line->getParas(), QStringList({"A", "B"}));
    const QMap<QString, QVariant> value = line->getParameters("Line").toMap();
    QCOMPARE(value.value("start").toPointF(), QPointF(0, 0));
    QCOMPARE(value.value("end").toPointF(), QPointF(10, 0));
    // Looking the line up by id through the engine has to give the same "start" and "end" map as
    // asking the object itself.
    QCOMPARE(VelSVGTool::getLine(t->engine(), QStringLiteral("L")), value);
}

void tst_DefineLine::lineFollowsItsPoints()
{
    auto t = lineItem(QPointF(0, 0), QPointF(10, 0));
    // Moving B does not reach the line, which keeps the end computed at creation until buildSVG()
    // evaluates it again.
    VelSVGTool::setPosition(t->engine(), QStringLiteral("B"), QPointF(3, 7));
    VelSVGDefineLine* line = lineOf(*t, "L");
    QCOMPARE(line->getEnd(), QPointF(10, 0)); // not before the next evaluation
    t->engine()->buildSVG();
    QCOMPARE(line->getEnd(), QPointF(3, 7));
}

void tst_DefineLine::lineFromDrawingParts()
{
    // Indices count from 0, so "pl:1" is the second vertex, (5, 5). A drawn circle needs no index
    // because it answers with its centre. "pl:7" lies past the three vertices.
    auto t = makeItem(R"(<polyline id="pl" points="0,0 5,5 10,0"/><circle id="c" cx="3" cy="4" r="1"/>
        <logic><define id="L" type="line" method="lineWithTwoPt" para1="pl:1" para2="c"/>
               <define id="M" type="line" method="lineWithTwoPt" para1="pl:7" para2="pl"/></logic>)");
    QCOMPARE(lineOf(*t, "L")->getStart(), QPointF(5, 5));
    QCOMPARE(lineOf(*t, "L")->getEnd(), QPointF(3, 4));
    // An index outside the list and a list without "Point" read as the origin.
    QCOMPARE(lineOf(*t, "M")->getStart(), QPointF(0, 0));
    QCOMPARE(lineOf(*t, "M")->getEnd(), QPointF(0, 0));
}

// The expected end is p carried along the guide's direction until x or y has grown by 20: x for
// the horizontal guide, y for the vertical and the steep one, and both at once on the 45 degree
// guides.
void tst_DefineLine::parallelLine_data()
{
    QTest::addColumn<QPointF>("g1");
    QTest::addColumn<QPointF>("g2");
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<QPointF>("end");

    QTest::newRow("sloped guide") << QPointF(0, 0) << QPointF(10, 10) << QPointF(5, 5) << QPointF(25, 25);
    // Swapping the guide's ends negates its direction. The sign must not carry through, or the end
    // would land at (-15, -15) instead of (25, 25).
    QTest::newRow("reversed guide, same end") << QPointF(10, 10) << QPointF(0, 0) << QPointF(5, 5) << QPointF(25, 25);
    QTest::newRow("horizontal guide: 20 to the right")
        << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 5) << QPointF(25, 5);
    QTest::newRow("vertical guide: 20 below") << QPointF(0, 0) << QPointF(0, 10) << QPointF(5, 5) << QPointF(5, 25);
    // The guide goes 1 in x for -2 in y, so growing y by 20 changes x by 20 * 1 / -2 = -10, which
    // takes (3, 1) to (-7, 21).
    QTest::newRow("steep guide, point off it") << QPointF(0, 0) << QPointF(1, -2) << QPointF(3, 1) << QPointF(-7, 21);
}

// The same numbers go through the markup and through the static parallelPoint(). If just the first
// check fails, look at how the arguments are read rather than at the formula.
void tst_DefineLine::parallelLine()
{
    QFETCH(QPointF, g1);
    QFETCH(QPointF, g2);
    QFETCH(QPointF, p);
    QFETCH(QPointF, end);

    auto t = makeItem(logic(movablePoint("G1", g1) + movablePoint("G2", g2) + movablePoint("P", p) +
                            R"(<define id="G" type="line" method="lineWithTwoPt" para1="G1" para2="G2"/>
                               <define id="L" type="line" method="lineWithPointAndDirection" para1="P" para2="G"/>)"));
    VelSVGDefineLine* line = lineOf(*t, "L");
    QVERIFY(line);
    VEL_COMPARE_POINT(line->getStart(), p);
    VEL_COMPARE_POINT(line->getEnd(), end);
    const std::optional<QPointF> second = VelSVGDefineLine::parallelPoint(g1, g2, p);
    // parallelPoint() returns an empty optional for a guide without direction, and dereferencing
    // an empty one is undefined. QVERIFY leaves the test on failure, so it has to stand before the
    // comparison.
    QVERIFY(second);
    VEL_COMPARE_POINT(*second, end);
}

void tst_DefineLine::parallelToDegenerateGuide()
{
    auto t = makeItem(logic(movablePoint("G1", QPointF(0, 0)) + movablePoint("G2", QPointF(10, 0)) +
                            movablePoint("P", QPointF(5, 5)) +
                            R"(<define id="G" type="line" method="lineWithTwoPt" para1="G1" para2="G2"/>
                               <define id="L" type="line" method="lineWithPointAndDirection" para1="P" para2="G"/>)"));
    VelSVGDefineLine* line = lineOf(*t, "L");
    // This value matters below: it is the end the line has to keep once its guide loses its
    // direction.
    QCOMPARE(line->getEnd(), QPointF(25, 5));

    // Two equal points away from the origin, so the refusal depends on their difference being zero
    // and not on the coordinates being zero.
    QVERIFY(!VelSVGDefineLine::parallelPoint(QPointF(4, 4), QPointF(4, 4), QPointF(1, 1)));
    // G2 now coincides with G1. P moves in the same step to show which half of the line still
    // follows its argument.
    VelSVGTool::setPosition(t->engine(), QStringLiteral("G2"), QPointF(0, 0));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("P"), QPointF(7, 7));
    t->engine()->buildSVG();
    QCOMPARE(line->getStart(), QPointF(7, 7));
    // A usable horizontal guide would have given (27, 7), 20 to the right of the new P. Instead
    // the end stays from the last good evaluation, so the line is no longer parallel to anything.
    QCOMPARE(line->getEnd(), QPointF(25, 5));
}

void tst_DefineLine::parallelToUnreadableGuide()
{
    // A guide reference with an index and one naming nothing read as the
    // line (0, 0)-(0, 0), which has no direction.
    auto t = makeItem(logic(movablePoint("P", QPointF(5, 5)) +
                            R"(<define id="G" type="line" method="lineWithTwoPt" para1="P" para2="Q"/>
                               <define id="L1" type="line" method="lineWithPointAndDirection" para1="P" para2="G:0"/>
                               <define id="L2" type="line" method="lineWithPointAndDirection" para1="P" para2="none"/>
                               <define id="L3" type="line" method="lineWithPointAndDirection"/>)"));
    // None of the three lines has had a usable direction yet, so their ends still show the value a
    // new line starts with. In parallelToDegenerateGuide() an earlier end exists and is kept
    // instead.
    for (const char* id : {"L1", "L2", "L3"}) {
        VelSVGDefineLine* line = lineOf(*t, id);
        QVERIFY(line);
        QCOMPARE(line->getEnd(), QPointF(0, 0));
    }
    // An unreadable guide holds back the end but not the start, which is still taken from P.
    QCOMPARE(lineOf(*t, "L1")->getStart(), QPointF(5, 5));
    // The method fixes the length of the list: missing arguments appear as empty entries, while a
    // line without a method reports an empty list.
    QCOMPARE(lineOf(*t, "L3")->getParas(), QStringList({"", ""}));
}

// getDirPoint() drops the requested point at right angles onto the track, which is the line
// through the current point parallel to the definition. A dragged point thus keeps its own
// distance from the line and is not pulled onto it.
void tst_DefineLine::lineDirPoint_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPointF>("current");
    QTest::addColumn<QPointF>("requested");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("horizontal line") << QPointF(0, 0) << QPointF(10, 0) << QPointF(0, 0) << QPointF(3, 4)
                                     << QPointF(3, 0);
    QTest::newRow("vertical line") << QPointF(0, 0) << QPointF(0, 10) << QPointF(0, 0) << QPointF(3, 4)
                                   << QPointF(0, 4);
    // The request is (4, 0) away from the current point. Its share along the diagonal is (2, 2),
    // so (1, 1) moves to (3, 3).
    QTest::newRow("diagonal line") << QPointF(0, 0) << QPointF(10, 10) << QPointF(1, 1) << QPointF(5, 1)
                                   << QPointF(3, 3);
    // The point sits 6 below the line and stays there: x follows the request to -4 while y keeps
    // the current 6, not the line's 0.
    QTest::newRow("parallel through a point off the line")
        << QPointF(0, 0) << QPointF(10, 0) << QPointF(2, 6) << QPointF(-4, 1) << QPointF(-4, 6);
    QTest::newRow("request already on the track")
        << QPointF(0, 0) << QPointF(10, 10) << QPointF(0, 2) << QPointF(4, 6) << QPointF(4, 6);
}

void tst_DefineLine::lineDirPoint()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QPointF, current);
    QFETCH(QPointF, requested);
    QFETCH(QPointF, expected);

    auto t = lineItem(start, end);
    VEL_COMPARE_POINT(lineOf(*t, "L")->getDirPoint(current, requested), expected);
}

void tst_DefineLine::lineDirPointOnDegenerateLine()
{
    auto t = lineItem(QPointF(4, 4), QPointF(4, 4));
    // A line of zero length has no direction to project on, and dividing by its squared length
    // would give NaN. The answer is the current point, so the drag has no effect.
    QCOMPARE(lineOf(*t, "L")->getDirPoint(QPointF(1, 2), QPointF(9, 9)), QPointF(1, 2));
}

void tst_DefineLine::pointIndex_data()
{
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");

    QTest::newRow("0 sets start") << QVariant(0) << QPointF(1, 1) << QPointF(10, 0);
    QTest::newRow("1 sets end") << QVariant(1) << QPointF(0, 0) << QPointF(1, 1);
    // The index may arrive as text and has to be converted, so "1" acts like the number 1.
    QTest::newRow("index as text") << QVariant(QStringLiteral("1")) << QPointF(0, 0) << QPointF(1, 1);
    QTest::newRow("2 changes nothing") << QVariant(2) << QPointF(0, 0) << QPointF(10, 0);
    QTest::newRow("-1 changes nothing") << QVariant(-1) << QPointF(0, 0) << QPointF(10, 0);
    // QVariant::toInt() returns 0 for text it cannot convert, so the success flag has to be looked
    // at. Without it "x" would overwrite the start.
    QTest::newRow("unreadable index changes nothing")
        << QVariant(QStringLiteral("x")) << QPointF(0, 0) << QPointF(10, 0);
    QTest::newRow("missing index changes nothing") << QVariant() << QPointF(0, 0) << QPointF(10, 0);
}

void tst_DefineLine::pointIndex()
{
    QFETCH(QVariant, index);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);

    auto t = lineItem(QPointF(0, 0), QPointF(10, 0));
    VelSVGDefineLine* line = lineOf(*t, "L");
    QMap<QString, QVariant> map;
    // An invalid variant stands for a map without the key, so the key is left out rather than
    // stored with an empty value.
    if (index.isValid())
        map.insert("index", index);
    map.insert("value1", QPointF(1, 1));
    // The line has a method, yet the written end is visible right away because no evaluation
    // happens in between. A circle with "twoPoint" behaves differently, see
    // writtenValuesStickOnlyWithoutMethod().
    line->setParameters("PointIndex", map);
    QCOMPARE(line->getStart(), start);
    QCOMPARE(line->getEnd(), end);
}

void tst_DefineLine::lineEditPosTran()
{
    auto t = lineItem(QPointF(0, 0), QPointF(10, 0));
    VelSVGDefineLine* line = lineOf(*t, "L");
    // Both ends take the same offset, so length and direction are kept: (10, 0) becomes (12, -3).
    line->editPosTran(QPointF(2, -3));
    QCOMPARE(line->getStart(), QPointF(2, -3));
    QCOMPARE(line->getEnd(), QPointF(12, -3));
    // Writing an end through a reference with an index uses "PointIndex".
    VelSVGTool::setPosition(t->engine(), QStringLiteral("L:0"), QPointF(6, 6));
    QCOMPARE(line->getStart(), QPointF(6, 6));
}

void tst_DefineLine::lineWithoutMethod()
{
    // Method names are case-sensitive. With a capital "L" the name is unknown, so the arguments
    // are dropped and A's position (1, 1) does not show up in the ends.
    auto t = makeItem(logic(movablePoint("A", QPointF(1, 1)) +
                            R"(<define id="L" type="line" method="LineWithTwoPt" para1="A" para2="A"/>)"));
    VelSVGDefineLine* line = lineOf(*t, "L");
    QVERIFY(line->getParas().isEmpty());
    QCOMPARE(line->getStart(), QPointF(0, 0));
    QCOMPARE(line->getEnd(), QPointF(0, 0));
    line->setParameters("PointIndex", QVariantMap{{"index", 1}, {"value1", QPointF(4, 4)}});
    // Without a method there is nothing to compute from, so evaluating again must leave the
    // written end alone.
    line->recaculate();
    QCOMPARE(line->getEnd(), QPointF(4, 4));
}

void tst_DefineLine::fixedCircle()
{
    auto t = makeItem(logic(R"(<define id="C" type="circle" cx="3" cy="4" r="2"/>
                               <define id="D" type="circle"/>)"));
    VelSVGDefineCircle* c = circleOf(*t, "C");
    QVERIFY(c);
    QCOMPARE(c->getParameters("Point").toPointF(), QPointF(3, 4));
    QCOMPARE(c->getRadius(), 2.0f);
    // The radius can be written under "Radius" but not read under that name; getRadius() is the
    // way to get it.
    QVERIFY(!c->getParameters("Radius").isValid());
    QCOMPARE(VelSVGTool::getPosition(t->engine(), QStringLiteral("C")), QPointF(3, 4));
    QCOMPARE(circleOf(*t, "D")->getCentre(), QPointF(0, 0));
    QCOMPARE(circleOf(*t, "D")->getRadius(), 0.0f);
}

void tst_DefineLine::twoPointRadius_data()
{
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QPointF>("other");
    QTest::addColumn<float>("radius");

    QTest::newRow("3-4-5") << QPointF(0, 0) << QPointF(3, 4) << 5.0f;
    // The differences are -6 and -8. Squaring removes the signs, so the radius is 10 whichever
    // side the other point is on.
    QTest::newRow("other point first in x") << QPointF(10, 10) << QPointF(4, 2) << 10.0f;
    QTest::newRow("coinciding points") << QPointF(2, 2) << QPointF(2, 2) << 0.0f;
}

void tst_DefineLine::twoPointRadius()
{
    QFETCH(QPointF, centre);
    QFETCH(QPointF, other);
    QFETCH(float, radius);

    // The points start elsewhere, so that the values come from re-evaluation.
    auto t = makeItem(logic(movablePoint("M", QPointF(100, 100)) + movablePoint("N", QPointF(-50, 0)) +
                            R"(<define id="C" type="circle" method="twoPoint" para1="M" para2="N" r="1"/>)"));
    VelSVGDefineCircle* c = circleOf(*t, "C");
    // The distance from (100, 100) to (-50, 0) is the root of 150 * 150 + 100 * 100 = 32500. It
    // replaces the r="1" of the markup already at creation.
    QCOMPARE(c->getRadius(), 180.27756f);
    VelSVGTool::setPosition(t->engine(), QStringLiteral("M"), centre);
    VelSVGTool::setPosition(t->engine(), QStringLiteral("N"), other);
    t->engine()->buildSVG();
    QCOMPARE(c->getCentre(), centre);
    QVERIFY(testutil::fuzzyEqual(c->getRadius(), radius));
}

void tst_DefineLine::writtenValuesStickOnlyWithoutMethod_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<float>("radius");
    QTest::addColumn<QPointF>("centre");

    QTest::newRow("no method: written values stick") << "" << 7.0f << QPointF(9, 9);
    // The circle evaluates its arguments again on each write, so 7 gives way to the distance from
    // (0, 0) to (3, 4), and the centre goes back to M.
    QTest::newRow("twoPoint: arguments win at once") << "twoPoint" << 5.0f << QPointF(0, 0);
}

void tst_DefineLine::writtenValuesStickOnlyWithoutMethod()
{
    QFETCH(QString, method);
    QFETCH(float, radius);
    QFETCH(QPointF, centre);

    auto t = makeItem(logic(movablePoint("M", QPointF(0, 0)) + movablePoint("N", QPointF(3, 4)) +
                            QStringLiteral(R"(<define id="C" type="circle" method="%1" para1="M" para2="N" )"
                                           R"(cx="1" cy="1" r="1"/>)")
                                .arg(method)));
    VelSVGDefineCircle* c = circleOf(*t, "C");
    c->setParameters("Radius", 7);
    QVERIFY(testutil::fuzzyEqual(c->getRadius(), radius));
    c->setParameters("Point", QPointF(9, 9));
    QCOMPARE(c->getParameters("Point").toPointF(), centre);
}

// The answer lies where the ray from the centre through the request meets the circle. Requests
// inside are pushed out and those outside are pulled in: (-30, 40) is 50 away and is scaled by 5 /
// 50 to (-3, 4). With y growing downwards, "above" means a negative y.
void tst_DefineLine::circleDirPoint_data()
{
    QTest::addColumn<QPointF>("requested");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("above the centre") << QPointF(0, -10) << QPointF(0, -5);
    QTest::newRow("right of the centre") << QPointF(10, 0) << QPointF(5, 0);
    QTest::newRow("left of the centre") << QPointF(-1, 0) << QPointF(-5, 0);
    QTest::newRow("below the centre") << QPointF(0, 0.5) << QPointF(0, 5);
    QTest::newRow("up and right") << QPointF(3, -3) << QPointF(3.5355339, -3.5355339);
    QTest::newRow("down and left") << QPointF(-30, 40) << QPointF(-3, 4);
    // The centre itself gives no ray, so a fixed answer is needed in place of a division by zero.
    QTest::newRow("at the centre: rightmost point") << QPointF(0, 0) << QPointF(5, 0);
}

void tst_DefineLine::circleDirPoint()
{
    QFETCH(QPointF, requested);
    QFETCH(QPointF, expected);

    auto t =
        makeItem(logic(R"(<define id="C" type="circle" r="5"/><define id="E" type="circle" cx="10" cy="20" r="5"/>)"));
    // The current point has no influence on a circle, unlike on a line. The far-off (99, 99) here
    // and the origin in the next call would show up in the results if it had.
    VEL_COMPARE_POINT(circleOf(*t, "C")->getDirPoint(QPointF(99, 99), requested), expected);
    // The same on a circle away from the origin.
    VEL_COMPARE_POINT(circleOf(*t, "E")->getDirPoint(QPointF(), requested + QPointF(10, 20)),
                      expected + QPointF(10, 20));
}

void tst_DefineLine::circleEditPosTran()
{
    auto t = makeItem(logic(R"(<define id="C" type="circle" cx="1" cy="2" r="5"/>)"));
    VelSVGDefineCircle* c = circleOf(*t, "C");
    c->editPosTran(QPointF(3, -1));
    QCOMPARE(c->getCentre(), QPointF(4, 1));
    QCOMPARE(c->getRadius(), 5.0f);
}

void tst_DefineLine::nonFiniteValuesAreRefused()
{
    const double inf = std::numeric_limits<double>::infinity();
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38. The radius is a float,
    // so the range has to be checked for that type, or it would turn into infinity.
    auto t = makeItem(logic(movablePoint("A", QPointF(0, 0)) + movablePoint("B", QPointF(10, 0)) +
                            R"(<define id="C" type="circle" cx="nan" cy="inf" r="1e39"/>
                               <define id="L" type="line" method="lineWithTwoPt" para1="A" para2="B"/>)"));
    VelSVGDefineCircle* c = circleOf(*t, "C");
    QCOMPARE(c->getCentre(), QPointF(0, 0));
    QCOMPARE(c->getRadius(), 0.0f);
    c->setParameters("Radius", std::numeric_limits<double>::quiet_NaN());
    // One bad coordinate refuses the whole point. The finite 1 must not be taken over, or the
    // centre would become (0, 1); the same goes for the offset in the next call.
    c->setParameters("Point", QPointF(inf, 1));
    c->editPosTran(QPointF(1, inf));
    QCOMPARE(c->getCentre(), QPointF(0, 0));
    QCOMPARE(c->getRadius(), 0.0f);

    VelSVGDefineLine* line = lineOf(*t, "L");
    line->editPosTran(QPointF(inf, 0));
    line->setParameters("PointIndex", QVariantMap{{"index", 0}, {"value1", QPointF(0, -inf)}});
    QCOMPARE(line->getStart(), QPointF(0, 0));
    QCOMPARE(line->getEnd(), QPointF(10, 0));
    // These coordinates fit a float, but the x difference of the drag is -6e38, which does not.
    // The test asks just for a finite answer and leaves open which point it is.
    const QPointF huge(3e38, 3e38);
    const QPointF answer = line->getDirPoint(huge, QPointF(-3e38, 0));
    QVERIFY(VelValue::finite(answer));
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// the declaration for the test to link.
QTEST_MAIN(tst_DefineLine)
#include "tst_defineline.moc"
