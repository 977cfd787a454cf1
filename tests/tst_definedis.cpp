// Distance definitions: the seven methods, the recorded side and direction
// behind the range checks of "vertDis" and "twoPoint", value assignment
// with the circle write-back, and arguments of the wrong kind.

#include "definetestutil.h"
#include "testutil.h"

#include "VelSVGDefineDis.h"
#include "VelSVGPartCircle.h"
#include "VelSVGTool.h"

#include <cmath>

using definetest::evaluate;
using definetest::L;
using definetest::P;
using testutil::makeItem;

namespace {

// Builds one distance definition as text. Leaving out para2 passes a null string, and the
// attribute is then not written at all.
QString D(const char* id, const char* method, const QString& para1, const QString& para2 = QString())
{
    // The three values go in through a single arg() call, so a percent sign inside one of them is
    // not taken for a placeholder.
    QString define = QStringLiteral(R"(<define id="%1" type="dis" method="%2" para1="%3")")
                         .arg(QLatin1String(id), QLatin1String(method), para1);
    if (!para2.isNull())
        define += QStringLiteral(R"( para2="%1")").arg(para2);
    return define + QStringLiteral("/>");
}

// The x axis from (0, 0) to (10, 0), its reverse, and the distances 3 and 5
// of two points from it, one on either side.
const QString axis = P("o", 0, 0) + P("x", 10, 0) + L("axis", "o", "x") + L("back", "x", "o") + P("h3", 1, 3) +
                     P("h5", 1, -5) + D("d3", "vertDis", "h3", "axis") + D("d5", "vertDis", "h5", "axis");

// Puts a circle "k" of radius 2 and a polyline "q" in front of the logic block, so that
// definitions can refer to drawn parts. "q:1" is the polyline's second point, (5, 5), as the count
// starts at 0.
QString withParts(const QString& logic)
{
    return QStringLiteral(R"(<circle id="k" cx="0" cy="0" r="2"/><polyline id="q" points="0,0 5,5"/>)"
                          "<logic>%1</logic>")
        .arg(logic);
}

// Returns null when the id is not found or does not name a distance.
VelSVGDefineDis* disOf(VelVectorium* engine, const char* id)
{
    return qobject_cast<VelSVGDefineDis*>(engine->getObj(QString::fromLatin1(id), true));
}

} // namespace

// Rows come from the slots ending in "_data". The tests build their own items, so recorded sides,
// directions and changed radii do not leak from one to the next.
class tst_DefineDis : public QObject
{
    Q_OBJECT

private slots:
    void methods_data();
    void methods();
    void twoPointWaitsForEvaluation();
    void range_data();
    void range();
    void twoPointDirectionRecordedLater();
    void twoPointStartDrifts_data();
    void twoPointStartDrifts();
    void rangeOfOtherMethods_data();
    void rangeOfOtherMethods();
    void valueChanges();
    void assignValue();
    void hostileNumbersNeverStored();
};

void tst_DefineDis::methods_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<float>("value");
    // The side is signed and not scaled to a length: its size is the distance times the length of
    // the line, and its sign tells which side the point is on.
    QTest::addColumn<float>("side");

    const QString p34 = P("p", 3, 4);
    // The line is 10 long and the point 4 away, which gives a side of size 40. It is negative for
    // a point with larger y when the line runs towards larger x.
    QTest::newRow("vertDis") << withParts(axis + p34 + D("r", "vertDis", "p", "axis")) << 4.0f << -40.0f;
    // Reversing the line flips the sign of the side and leaves the distance alone.
    QTest::newRow("vertDis, line reversed") << withParts(axis + p34 + D("r", "vertDis", "p", "back")) << 4.0f << 40.0f;
    QTest::newRow("vertDis, oblique line")
        << withParts(P("a", 0, 0) + P("b", 10, 10) + L("l", "a", "b") + P("p", 0, 10) + D("r", "vertDis", "p", "l"))
        << float(std::sqrt(50.0)) << -100.0f;
    QTest::newRow("vertDis, position on the line")
        << withParts(axis + P("p", 7, 0) + D("r", "vertDis", "p", "axis")) << 0.0f << 0.0f;
    // Both ends are the same point, so there is no length to divide by, and value and side are
    // both expected to be 0.
    QTest::newRow("vertDis, degenerate line")
        << withParts(P("a", 2, 2) + L("l", "a", "a") + p34 + D("r", "vertDis", "p", "l")) << 0.0f << 0.0f;
    QTest::newRow("vertDis, missing line") << withParts(p34 + D("r", "vertDis", "p", "nothing")) << 0.0f << 0.0f;
    // A polyline point serves as the position: (5, 5) is 5 away from the axis, with a side of -(10
    // * 5) = -50.
    QTest::newRow("vertDis, polyline point") << withParts(axis + D("r", "vertDis", "q:1", "axis")) << 5.0f << -50.0f;

    // From (0, 0) to (3, 4) is the 3-4-5 triangle. The side remains 0, since a line is needed to
    // have one.
    QTest::newRow("twoPoint") << withParts(p34 + P("z", 0, 0) + D("r", "twoPoint", "z", "p")) << 5.0f << 0.0f;
    QTest::newRow("twoPoint, same point") << withParts(p34 + D("r", "twoPoint", "p", "p")) << 0.0f << 0.0f;

    QTest::newRow("getRadius") << withParts(D("r", "getRadius", "k")) << 2.0f << 0.0f;
    QTest::newRow("getRadius of a polyline") << withParts(D("r", "getRadius", "q")) << 0.0f << 0.0f;

    QTest::newRow("max") << withParts(axis + D("r", "max", "d3", "d5")) << 5.0f << 0.0f;
    QTest::newRow("max, reversed") << withParts(axis + D("r", "max", "d5", "d3")) << 5.0f << 0.0f;
    QTest::newRow("min") << withParts(axis + D("r", "min", "d3", "d5")) << 3.0f << 0.0f;
    QTest::newRow("min of equal values") << withParts(axis + D("r", "min", "d3", "d3")) << 3.0f << 0.0f;
    // One unusable operand makes the whole result 0. The remaining distance of 3 is not returned
    // in its place.
    QTest::newRow("max with a missing distance") << withParts(axis + D("r", "max", "d3", "nothing")) << 0.0f << 0.0f;
    // A point is not a distance, so "h3" spoils the result although "d5" is valid.
    QTest::newRow("min with a point") << withParts(axis + D("r", "min", "h3", "d5")) << 0.0f << 0.0f;

    // The angle is that of para1 as seen from para2. SVG's y axis points down, so a point above,
    // at y = -10, has the angle pi/2.
    QTest::newRow("angleOfLine, straight up")
        << withParts(P("a", 0, -10) + P("b", 0, 0) + D("r", "angleOfLine", "a", "b")) << 1.5707964f << 0.0f;
    // Straight down is 3 * pi / 2, about 4.712. Angles above pi have a full turn taken off, which
    // leaves about -1.571.
    QTest::newRow("angleOfLine, straight down")
        << withParts(P("a", 0, 10) + P("b", 0, 0) + D("r", "angleOfLine", "a", "b")) << 4.712389f - 6.2831852f << 0.0f;
    QTest::newRow("angleOfLine, up right")
        << withParts(P("a", 5, -5) + P("b", 0, 0) + D("r", "angleOfLine", "a", "b")) << 0.7853982f << 0.0f;
    // From (5, 5) to (4, 6) runs left and down, which is 1.25 * pi. Less a full turn that is -0.75
    // * pi, about -2.356.
    QTest::newRow("angleOfLine, down left") << withParts(P("a", 4, 6) + P("b", 5, 5) + D("r", "angleOfLine", "a", "b"))
                                            << float(1.25 * 3.141592653589793) - 6.2831852f << 0.0f;
    // Float pi lies just above the wrap limit.
    QTest::newRow("angleOfLine, straight left")
        << withParts(P("a", -1, 0) + P("b", 0, 0) + D("r", "angleOfLine", "a", "b")) << 3.1415927f - 6.2831852f << 0.0f;
    // A number in place of the second point is subtracted from the angle: 1.5708 - 0.5 = 1.0708.
    QTest::newRow("angleOfLine, number as para2 is the base angle")
        << withParts(P("a", 0, -10) + D("r", "angleOfLine", "a", "0.5")) << 1.5707964f - 0.5f << 0.0f;

    QTest::newRow("rateOfDis") << withParts(axis + D("r", "rateOfDis", "d5", "0.5")) << 2.5f << 0.0f;
    // The rate keeps its sign, 3 * -2 = -6, so the value of a distance is not always positive.
    QTest::newRow("rateOfDis, negative") << withParts(axis + D("r", "rateOfDis", "d3", "-2")) << -6.0f << 0.0f;
    // A rate of nan leads to a value of 0, so that it cannot spread to definitions that use this
    // one.
    QTest::newRow("rateOfDis, nan rate") << withParts(axis + D("r", "rateOfDis", "d3", "nan")) << 0.0f << 0.0f;
    QTest::newRow("rateOfDis of a point") << withParts(axis + D("r", "rateOfDis", "h3", "2")) << 0.0f << 0.0f;

    // "Max" differs from "max" only in case and is already unknown. The real method would give 5
    // here.
    QTest::newRow("unknown method") << withParts(axis + D("r", "Max", "d3", "d5")) << 0.0f << 0.0f;
}

void tst_DefineDis::methods()
{
    QFETCH(QString, content);
    QFETCH(float, value);
    QFETCH(float, side);
    auto t = makeItem(content);
    VelVectorium* engine = t->engine();
    evaluate(engine);
    VelSVGDefineDis* r = disOf(engine, "r");
    QVERIFY(r);
    // The failure message prints nine significant digits, enough to tell any two float values
    // apart.
    QVERIFY2(testutil::fuzzyEqual(r->getValue(), value, 1e-6), qPrintable(QString::number(r->getValue(), 'g', 9)));
    QVERIFY2(testutil::fuzzyEqual(r->getSide(), side, 1e-6), qPrintable(QString::number(r->getSide(), 'g', 9)));
    // Re-evaluating changes nothing more.
    evaluate(engine);
    // A result that built on its previous value would drift here.
    QVERIFY(testutil::fuzzyEqual(r->getValue(), value, 1e-6));
}

void tst_DefineDis::twoPointWaitsForEvaluation()
{
    // The item holds only the points. The two distances are parsed from a separate document and
    // constructed by hand.
    auto t = makeItem(withParts(P("a", 0, 0) + P("b", 10, 0) + P("c", 0, -10)));
    QDomDocument document;
    document.setContent(
        QStringLiteral("<logic>%1%2</logic>").arg(D("r", "twoPoint", "a", "b"), D("g", "angleOfLine", "c", "a")));
    const QDomElement logic = document.documentElement();
    // Made outside the engine's evaluation, to see what the constructor alone does.
    VelSVGDefineDis r(t->engine(), t->item.get(), logic.firstChildElement());
    const VelSVGDefineDis g(t->engine(), t->item.get(), logic.lastChildElement());
    QCOMPARE(r.getValue(), 0.0f);
    // The direction is fixed by the constructor although the value is still 0: from (0, 0) towards
    // (10, 0), the far point lies 1000000 to the right.
    QCOMPARE(r.getFarPoint(), QPointF(1000000, 0));
    // angleOfLine, by contrast, has its value straight from the constructor: "c" is straight above
    // "a", so it is pi/2.
    QCOMPARE(g.getValue(), 1.5707964f);

    VelSVGTool::setPosition(t->engine(), QStringLiteral("b"), QPointF(10, -10));
    // The new length comes from the current positions: from (0, 0) to (10, -10) is the root of
    // 200, about 14.14.
    r.recaculate();
    QVERIFY(testutil::fuzzyEqual(r.getValue(), std::sqrt(200.0), 1e-6));
    // The direction stays the one fixed at creation.
    QCOMPARE(r.getFarPoint(), QPointF(1000000, 0));
}

void tst_DefineDis::range_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QPointF>("start");  // "para1"
    QTest::addColumn<QPointF>("second"); // the position that moves: "para1" of vertDis, "para2" of twoPoint
    QTest::addColumn<QString>("record"); // value change run before the move
    QTest::addColumn<QPointF>("movedTo");
    QTest::addColumn<bool>("satisfied");

    const QPointF p34(3, 4);
    // "Init" stores the side at (3, 4), which is -40. At (3, 1) the side is -10, the same sign, so
    // the range holds.
    QTest::newRow("vertDis: same side") << "vertDis" << QPointF() << p34 << "Init" << QPointF(3, 1) << true;
    // At (3, -1) the side is +10 against a stored -40. The opposite signs mean that the point has
    // crossed the line.
    QTest::newRow("vertDis: crossed the line") << "vertDis" << QPointF() << p34 << "Init" << QPointF(3, -1) << false;
    // On the line the side is 0, which belongs to neither side and fails.
    QTest::newRow("vertDis: onto the line") << "vertDis" << QPointF() << p34 << "Init" << QPointF(3, 0) << false;
    QTest::newRow("vertDis: Side records too") << "vertDis" << QPointF() << p34 << "Side" << QPointF(3, 1) << true;
    QTest::newRow("vertDis: Side, crossed") << "vertDis" << QPointF() << p34 << "Side" << QPointF(3, -1) << false;
    QTest::newRow("vertDis: recorded below")
        << "vertDis" << QPointF() << QPointF(3, -4) << "Init" << QPointF(3, -9) << true;
    // Without "Init" or "Side" the stored side stays 0, so the range fails even though the point
    // never left its side.
    QTest::newRow("vertDis: never recorded") << "vertDis" << QPointF() << p34 << "" << QPointF(3, 5) << false;

    // No record is needed for twoPoint, because creation has already fixed the direction from (0,
    // 0) to (10, 0). An end at (-1, 0) points the other way.
    QTest::newRow("twoPoint: through zero")
        << "twoPoint" << QPointF(0, 0) << QPointF(10, 0) << "" << QPointF(-1, 0) << false;
    // The end may leave the original line. What counts is that it still lies ahead of the start in
    // the recorded direction.
    QTest::newRow("twoPoint: same side") << "twoPoint" << QPointF(0, 0) << QPointF(10, 0) << "" << QPointF(5, 3)
                                         << true;
    // The points are 3 apart, but the move is square to the recorded direction. Nothing of it lies
    // ahead of the start, so the range fails.
    QTest::newRow("twoPoint: onto the start")
        << "twoPoint" << QPointF(0, 0) << QPointF(10, 0) << "" << QPointF(0, 3) << false;
    QTest::newRow("twoPoint: vertical, same side")
        << "twoPoint" << QPointF(0, 0) << QPointF(0, 10) << "" << QPointF(3, 2) << true;
    QTest::newRow("twoPoint: vertical, through zero")
        << "twoPoint" << QPointF(0, 0) << QPointF(0, 10) << "" << QPointF(3, -2) << false;
    // Coinciding points give no direction at creation, and moving them apart does not record one
    // afterwards.
    QTest::newRow("twoPoint: no direction at creation")
        << "twoPoint" << QPointF(4, 4) << QPointF(4, 4) << "" << QPointF(5, 5) << false;
    // Without a recorded direction no drag is taken, wherever the points lie.
    const QPointF p55(5, 5);
    // The targets lie in different directions from both starting points, so none of them can pass
    // by luck. addRow formats the target into the name to tell the rows apart.
    for (const QPointF& to : {QPointF(2, 2), QPointF(0, 9), QPointF(9, 9), QPointF(20, 5)}) {
        QTest::addRow("twoPoint: no direction at (5, 5), to (%g, %g)", to.x(), to.y())
            << "twoPoint" << p55 << p55 << "" << to << false;
        QTest::addRow("twoPoint: no direction at the origin, to (%g, %g)", to.x(), to.y())
            << "twoPoint" << QPointF() << QPointF() << "" << to << false;
    }
    // "Init" runs before the move, while both points are still at (5, 5), so there is no direction
    // for it to take.
    QTest::newRow("twoPoint: Init on coincident points records nothing")
        << "twoPoint" << p55 << p55 << "Init" << QPointF(2, 2) << false;
    QTest::newRow("twoPoint: Side records nothing")
        << "twoPoint" << QPointF(0, 0) << QPointF(10, 0) << "Side" << QPointF(-1, 0) << false;
}

void tst_DefineDis::range()
{
    QFETCH(QString, method);
    QFETCH(QPointF, start);
    QFETCH(QPointF, second);
    QFETCH(QString, record);
    QFETCH(QPointF, movedTo);
    QFETCH(bool, satisfied);
    const bool vert = method == QLatin1String("vertDis");
    // Both variants call the moving point "m" and the distance "r", so the steps below serve
    // either method. The vertDis variant makes no use of the start column.
    const QString logic =
        vert ? axis + P("m", second.x(), second.y()) + D("r", "vertDis", "m", "axis")
             : P("s", start.x(), start.y()) + P("m", second.x(), second.y()) + D("r", "twoPoint", "s", "m");
    auto t = makeItem(withParts(logic));
    VelVectorium* engine = t->engine();
    // Evaluates at the starting positions, before anything is recorded or moved.
    evaluate(engine);
    VelSVGDefineDis* r = disOf(engine, "r");
    // An empty record column means that no value change is run, which is how the rows cover a side
    // that was never recorded.
    if (!record.isEmpty())
        r->changeValue(record, QVariant());
    // Must come before the move: the stored side is compared with the side at the moment of
    // recording, or with 0 if there was no recording.
    if (vert)
        QCOMPARE(r->getInitialSide(), record.isEmpty() ? 0.0f : r->getSide());
    VelSVGTool::setPosition(engine, QStringLiteral("m"), movedTo);
    evaluate(engine);
    QCOMPARE(r->isSatisfiedRange(), satisfied);
}

// Positions that coincided at creation get a direction from the first
// "Init" after they part, and keep it.
void tst_DefineDis::twoPointDirectionRecordedLater()
{
    auto t = makeItem(withParts(P("s", 5, 5) + P("m", 5, 5) + D("r", "twoPoint", "s", "m")));
    VelVectorium* engine = t->engine();
    VelSVGDefineDis* r = disOf(engine, "r");
    // Both points were created at (5, 5), so there is no direction yet.
    QVERIFY(!r->isDirectionRecorded());
    VelSVGTool::setPosition(engine, QStringLiteral("m"), QPointF(2, 2));
    evaluate(engine);
    QVERIFY(!r->isSatisfiedRange());
    // The points are apart now, so "Init" can record the direction from (5, 5) to (2, 2), towards
    // smaller x and y.
    r->changeValue(QStringLiteral("Init"), QVariant());
    QVERIFY(r->isDirectionRecorded());
    // Seen from (5, 5) the end is now at offset (-5, -4), which is still on the recorded side.
    VelSVGTool::setPosition(engine, QStringLiteral("m"), QPointF(0, 1));
    evaluate(engine);
    QVERIFY(r->isSatisfiedRange());
    // The offset is now (4, 4), the opposite of the recorded direction.
    VelSVGTool::setPosition(engine, QStringLiteral("m"), QPointF(9, 9));
    evaluate(engine);
    QVERIFY(!r->isSatisfiedRange());
    // An "Init" while they coincide again keeps the direction recorded before.
    VelSVGTool::setPosition(engine, QStringLiteral("m"), QPointF(5, 5));
    r->changeValue(QStringLiteral("Init"), QVariant());
    // The offset (-4, -3) agrees with the first recorded direction. Had the second "Init" cleared
    // it, this check would fail.
    VelSVGTool::setPosition(engine, QStringLiteral("m"), QPointF(1, 2));
    evaluate(engine);
    QVERIFY(r->isSatisfiedRange());
}

// A vertical pair whose start drifts off the axis by float noise (as after a
// circle guide) still lies on its recorded side; only a real turn through
// zero fails.
void tst_DefineDis::twoPointStartDrifts_data()
{
    QTest::addColumn<QPointF>("startMovedTo");
    QTest::addColumn<QPointF>("endMovedTo");
    QTest::addColumn<bool>("satisfied");

    // The recorded direction is straight down. The drift gives the pair a tiny x difference of
    // -0.00001, which must not outweigh the 5 in y.
    QTest::newRow("drift right, end below") << QPointF(0.00001, 0) << QPointF(0, 5) << true;
    QTest::newRow("drift left, end below") << QPointF(-0.00001, 0) << QPointF(0.00002, 8) << true;
    // The same drift with the end at y = -5 is a real turn, so the tolerance for noise must not
    // hide it.
    QTest::newRow("drift, end above") << QPointF(0.00001, 0) << QPointF(0, -5) << false;
    // Both points move down, but the start overtakes the end: from 20 to 10 runs upwards. The
    // relative position counts, not where the end lies on its own.
    QTest::newRow("start moved past the end") << QPointF(0, 20) << QPointF(0, 10) << false;
}

void tst_DefineDis::twoPointStartDrifts()
{
    QFETCH(QPointF, startMovedTo);
    QFETCH(QPointF, endMovedTo);
    QFETCH(bool, satisfied);
    auto t = makeItem(withParts(P("s", 0, 0) + P("m", 0, 10) + D("r", "twoPoint", "s", "m")));
    VelVectorium* engine = t->engine();
    VelSVGTool::setPosition(engine, QStringLiteral("s"), startMovedTo);
    VelSVGTool::setPosition(engine, QStringLiteral("m"), endMovedTo);
    // Both ends are moved before this single evaluation, and the direction is still the one from
    // creation.
    evaluate(engine);
    QCOMPARE(disOf(engine, "r")->isSatisfiedRange(), satisfied);
}

void tst_DefineDis::rangeOfOtherMethods_data()
{
    QTest::addColumn<QString>("define");
    QTest::newRow("getRadius") << D("r", "getRadius", "k");
    QTest::newRow("max") << D("r", "max", "d3", "d5");
    QTest::newRow("min") << D("r", "min", "d3", "d5");
    QTest::newRow("angleOfLine") << D("r", "angleOfLine", "h3", "o");
    QTest::newRow("rateOfDis") << D("r", "rateOfDis", "d3", "2");
    // A real vertDis would fail here, as no side has been recorded. The misspelt name has no range
    // to break and is satisfied.
    QTest::newRow("unknown method") << D("r", "vertdis", "h3", "axis");
}

void tst_DefineDis::rangeOfOtherMethods()
{
    QFETCH(QString, define);
    auto t = makeItem(withParts(axis + define));
    VelSVGDefineDis* r = disOf(t->engine(), "r");
    // Checked before and after the two value changes, because neither may give these methods a
    // range that could fail.
    QVERIFY(r->isSatisfiedRange());
    r->changeValue(QStringLiteral("Init"), QVariant());
    r->changeValue(QStringLiteral("Side"), QVariant());
    QVERIFY(r->isSatisfiedRange());
}

void tst_DefineDis::valueChanges()
{
    auto t = makeItem(withParts(axis + P("m", 3, 4) + D("r", "vertDis", "m", "axis") + P("s", 0, 0) + P("e", 10, 0) +
                                D("two", "twoPoint", "s", "e") + D("g", "angleOfLine", "m", "o")));
    VelVectorium* engine = t->engine();
    VelSVGDefineDis* r = disOf(engine, "r");
    VelSVGDefineDis* two = disOf(engine, "two");
    VelSVGDefineDis* g = disOf(engine, "g");

    // "Side" re-evaluates first: a move since the last evaluation counts.
    VelSVGTool::setPosition(engine, QStringLiteral("m"), QPointF(3, -2));
    // The point went from (3, 4) to (3, -2) and nothing has evaluated it yet, so the old distance
    // of 4 would show if "Side" did not evaluate.
    r->changeValue(QStringLiteral("Side"), QVariant());
    QCOMPARE(r->getValue(), 2.0f);
    // The point is 2 away on the negative y side of a line of length 10, so the stored side is
    // +20.
    QCOMPARE(r->getInitialSide(), 20.0f);

    // "Init" on "twoPoint" takes the direction from the current positions.
    VelSVGTool::setPosition(engine, QStringLiteral("e"), QPointF(-10, 0));
    evaluate(engine);
    // The end has passed through the start to (-10, 0), against the direction recorded at
    // creation.
    QVERIFY(!two->isSatisfiedRange());
    two->changeValue(QStringLiteral("Init"), QVariant());
    // "Init" replaces the earlier direction: the far point now lies to the left, and the position
    // that failed before is accepted.
    QCOMPARE(two->getFarPoint(), QPointF(-1000000, 0));
    QVERIFY(two->isSatisfiedRange());
    // A "twoPoint" side does not exist: "Side" leaves the direction alone.
    VelSVGTool::setPosition(engine, QStringLiteral("e"), QPointF(0, 10));
    two->changeValue(QStringLiteral("Side"), QVariant());
    QCOMPARE(two->getFarPoint(), QPointF(-1000000, 0));

    // Other names: "Para" names go to the base, the rest do nothing.
    const float angle = g->getValue();
    // "Init" has no side or direction to record for an angle, so value and initial side stay as
    // they were.
    g->changeValue(QStringLiteral("Init"), QVariant());
    g->changeValue(QStringLiteral("Nothing"), QVariant());
    QCOMPARE(g->getValue(), angle);
    QCOMPARE(g->getInitialSide(), 0.0f);
    r->changeValue(QStringLiteral("Para1"), QStringLiteral("h5"));
    // Changing "Para1" replaces the argument only. The value remains that of the old point until
    // the next evaluation.
    QCOMPARE(r->getValue(), 2.0f);
    r->recaculate();
    // Now measured from "h5" at (1, -5), which is 5 away from the axis.
    QCOMPARE(r->getValue(), 5.0f);
    QCOMPARE(r->getParas(), (QStringList{"h5", "axis"}));
}

void tst_DefineDis::assignValue()
{
    // "twelve" is 3 * 4 = 12, a value that differs from the circle's radius of 2. "other" asks for
    // the radius of a polyline.
    auto t = makeItem(withParts(axis + D("rad", "getRadius", "k") + D("twelve", "rateOfDis", "d3", "4") +
                                D("other", "getRadius", "q") + D("plain", "max", "d3", "d5")));
    VelVectorium* engine = t->engine();
    auto* circle = qobject_cast<VelSVGPartCircle*>(engine->getObj(QStringLiteral("k"), true));
    QVERIFY(circle);
    VelSVGDefineDis* rad = disOf(engine, "rad");
    QCOMPARE(rad->getValue(), 2.0f);

    // Assigning to a getRadius distance changes two things: its own value and the radius of the
    // circle it reads.
    rad->assignValue(disOf(engine, "twelve"));
    QCOMPARE(rad->getValue(), 12.0f);
    QCOMPARE(circle->getRadius(), 12.0f);
    // The circle now holds the radius, so re-evaluation keeps it.
    rad->recaculate();
    // Without the write to the circle, this evaluation would read the old radius of 2 again.
    QCOMPARE(rad->getValue(), 12.0f);

    // Without "getRadius" no circle is touched.
    VelSVGDefineDis* plain = disOf(engine, "plain");
    plain->assignValue(disOf(engine, "d3"));
    QCOMPARE(plain->getValue(), 3.0f);
    // Still 12 from the earlier step, so the 3 assigned to "plain" went no further than its own
    // value.
    QCOMPARE(circle->getRadius(), 12.0f);

    // A "getRadius" distance whose circle is not one takes the value only.
    VelSVGDefineDis* other = disOf(engine, "other");
    // There is no radius to write to on the polyline, yet the value of 5 is still taken over.
    other->assignValue(disOf(engine, "d5"));
    QCOMPARE(other->getValue(), 5.0f);

    // A source that is not a distance, or none, changes nothing.
    rad->assignValue(engine->getObj(QStringLiteral("h3"), true));
    // A drawn circle is not a source even though it has a radius. Only another distance is
    // accepted.
    rad->assignValue(circle);
    rad->assignValue(nullptr);
    QCOMPARE(rad->getValue(), 12.0f);
    QCOMPARE(circle->getRadius(), 12.0f);
}

// Extreme and unreadable numbers in every argument: no distance holds NaN
// or infinity, and the range checks answer without dividing by zero.
void tst_DefineDis::hostileNumbersNeverStored()
{
    // The list covers both ends of the float range: 3e38 is close to the maximum of about 3.4e38,
    // 1e39 is beyond it, and 1e-38 is below the smallest normal value.
    for (const char* number : {"3e38", "-3e38", "1e-38", "nan", "inf", "1e39"}) {
        const QString n = QString::fromLatin1(number);
        // Each %1 takes the same text. For "-3e38" the second point receives "--3e38", which is
        // not a number at all, so unreadable input is covered too.
        const QString points = QStringLiteral(R"(<define id="a" type="point" method="null" para1="%1" para2="%1"/>)"
                                              R"(<define id="b" type="point" method="null" para1="-%1" para2="1"/>)")
                                   .arg(n) +
                               L("l", "a", "b");
        // The distances are chained: "x" and "y" compare others, "h" and "i" scale them. A bad
        // value in one would reach the next, and "i" multiplies by 3e38 to provoke overflow.
        const QString content = QStringLiteral(R"(<circle id="k" cx="%1" cy="%1" r="%1"/><logic>)").arg(n) + points +
                                D("v", "vertDis", "a", "l") + D("w", "vertDis", "b", "l") +
                                D("t", "twoPoint", "a", "b") + D("c", "getRadius", "k") + D("x", "max", "v", "t") +
                                D("y", "min", "w", "c") + D("g", "angleOfLine", "a", "b") +
                                D("h", "rateOfDis", "t", n) + D("i", "rateOfDis", "v", "3e38") +
                                QStringLiteral("</logic>");
        auto t = makeItem(content);
        VelVectorium* engine = t->engine();
        evaluate(engine);
        // Points and lines are definitions as well, so the cast picks out the distances.
        for (VelSVGElement* element : engine->getDefines()) {
            if (auto* dis = qobject_cast<VelSVGDefineDis*>(element)) {
                // Recording first sends the range check through its comparison with a stored side
                // or direction. The answer itself is not checked, since it depends on the input.
                dis->changeValue(QStringLiteral("Init"), QVariant());
                dis->isSatisfiedRange();
                // Checked after "Init", so the side and far point it may have changed are covered
                // as well. The message names the number and the distance that failed.
                QVERIFY2(std::isfinite(dis->getValue()) && std::isfinite(dis->getSide()) &&
                             std::isfinite(dis->getFarPoint().x()) && std::isfinite(dis->getFarPoint().y()),
                         qPrintable(n + QLatin1Char(' ') + dis->getId()));
            }
        }
    }
}

QTEST_MAIN(tst_DefineDis)
#include "tst_definedis.moc"
