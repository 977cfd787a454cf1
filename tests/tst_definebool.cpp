// Boolean definitions: "inSegment" along either axis, "satisfyRange" with
// its optional arguments, and conditions that name nothing usable.

#include "definetestutil.h"
#include "testutil.h"

#include "VelSVGDefineBool.h"
#include "VelSVGTool.h"

using definetest::logic;
using definetest::movablePoint;
using testutil::makeItem;

namespace {

// Looks the object up by id and casts it, so the result is null when the id finds nothing or names
// something other than a boolean definition.
VelSVGDefineBool* boolOf(testutil::TestItem& item, const QString& id)
{
    return dynamic_cast<VelSVGDefineBool*>(item.engine()->getObj(id, true));
}

// Distance "D" runs from "D0" at the origin to "D1"; its value is the
// length, and its own range holds while "D1" stays right of "D0". So does
// "E" between "E0" and "E1".
QString distances()
{
    // Both end points start at (1, 0), right of their starts, so the direction each distance keeps
    // from creation points right. The ids end in 0 and 1 because setDistance builds the end
    // point's id by appending "1".
    return movablePoint("D0", QPointF(0, 0)) + movablePoint("D1", QPointF(1, 0)) + movablePoint("E0", QPointF(0, 0)) +
           movablePoint("E1", QPointF(1, 0)) +
           R"(<define id="D" type="dis" method="twoPoint" para1="D0" para2="D1"/>
              <define id="E" type="dis" method="twoPoint" para1="E0" para2="E1"/>)";
}

// Sets the length of distance `id` to |value|; a negative value puts the
// end on the other side, so that the distance's own range fails.
void setDistance(testutil::TestItem& item, const QString& id, float value)
{
    // Only the end point moves here. The distance and the conditions built on it follow at the
    // next buildSVG(), so callers run that before they read an answer.
    VelSVGTool::setPosition(item.engine(), id + QLatin1Char('1'), QPointF(value, 0));
}

QString rangeDefine(const QString& attributes)
{
    // The id is fixed to "B", which the tests look up. Attributes are passed as raw text so that a
    // row can leave an argument out altogether.
    return QStringLiteral(R"(<define id="B" type="bool" method="satisfyRange" %1/>)").arg(attributes);
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". Every test
// builds its own item, so no moved point carries over into another test or row.
class tst_DefineBool : public QObject
{
    Q_OBJECT

private slots:
    void inSegment_data();
    void inSegment();
    void inSegmentFollowsItsPoints();
    void arguments_data();
    void arguments();
    void unknownMethodIsSatisfied();
    void rangeWithoutDistance_data();
    void rangeWithoutDistance();
    void satisfyRange_data();
    void satisfyRange();
    void boundFollowsAnotherDistance();
};

void tst_DefineBool::inSegment_data()
{
    // Each row must stream its values in the order of these columns, and QFETCH finds them by
    // exactly these names and types.
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<bool>("satisfied");

    const QPointF a(0, 0);
    const QPointF b(10, 0);
    // The ends differ in x, so x alone decides: 0 < 5 < 10 holds and the y of 100 plays no part.
    QTest::newRow("x: inside, far off the segment") << a << b << QPointF(5, 100) << true;
    // The comparison is strict, so a point level with either end is outside.
    QTest::newRow("x: at the start") << a << b << QPointF(0, 0) << false;
    QTest::newRow("x: at the end") << a << b << QPointF(10, 0) << false;
    QTest::newRow("x: before") << a << b << QPointF(-1, 0) << false;
    QTest::newRow("x: beyond") << a << b << QPointF(11, 0) << false;
    // The ends may come in either order: 9.5 lies between 10 and 0 just as between 0 and 10.
    QTest::newRow("x: reversed segment") << b << a << QPointF(9.5, -3) << true;
    // The y of -40 is outside 0 to 50, yet x = 1 lies within 0 to 10, and a slope does not bring y
    // into the test.
    QTest::newRow("x: sloped segment uses x only") << QPointF(0, 0) << QPointF(10, 50) << QPointF(1, -40) << true;
    // With equal x at both ends the test switches to y: 5 lies between 0 and 10, and the point's x
    // of 50 is ignored.
    QTest::newRow("y: same x, inside") << QPointF(3, 0) << QPointF(3, 10) << QPointF(50, 5) << true;
    QTest::newRow("y: same x, at the end") << QPointF(3, 0) << QPointF(3, 10) << QPointF(3, 10) << false;
    QTest::newRow("y: same x, above") << QPointF(3, 0) << QPointF(3, 10) << QPointF(3, -0.5) << false;
    QTest::newRow("y: same x, reversed") << QPointF(3, 10) << QPointF(3, 0) << QPointF(3, 2) << true;
    // Nothing lies strictly between 4 and 4, so a segment without length holds no point, not even
    // its own.
    QTest::newRow("degenerate segment, point on it") << QPointF(4, 4) << QPointF(4, 4) << QPointF(4, 4) << false;
    QTest::newRow("degenerate segment, point off it") << QPointF(4, 4) << QPointF(4, 4) << QPointF(5, 5) << false;
}

void tst_DefineBool::inSegment()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(QPointF, p);
    QFETCH(bool, satisfied);

    auto t = makeItem(logic(movablePoint("A", a) + movablePoint("B", b) + movablePoint("P", p) +
                            R"(<define id="S" type="bool" method="inSegment" para1="A" para2="B" para3="P"/>)"));
    VelSVGDefineBool* condition = boolOf(*t, "S");
    QVERIFY(condition);
    // No buildSVG() comes first: making the item has already evaluated the condition.
    QCOMPARE(condition->isSatisfiedRange(), satisfied);
}

void tst_DefineBool::inSegmentFollowsItsPoints()
{
    auto t = makeItem(logic(movablePoint("A", QPointF(0, 0)) + movablePoint("B", QPointF(10, 0)) +
                            movablePoint("P", QPointF(5, 0)) +
                            R"(<define id="S" type="bool" method="inSegment" para1="A" para2="B" para3="P"/>)"));
    VelSVGDefineBool* condition = boolOf(*t, "S");
    QVERIFY(condition->isSatisfiedRange());
    VelSVGTool::setPosition(t->engine(), QStringLiteral("P"), QPointF(12, 0));
    QVERIFY(condition->isSatisfiedRange()); // only evaluation changes the answer
    // This evaluation picks up the moved point, and x = 12 is now beyond the end at 10.
    t->engine()->buildSVG();
    QVERIFY(!condition->isSatisfiedRange());
}

void tst_DefineBool::arguments_data()
{
    QTest::addColumn<QString>("define");
    QTest::addColumn<QStringList>("paras");

    // Three entries are expected: "Y" keeps the second place although para1 is absent, and para4
    // is not read by this method.
    QTest::newRow("inSegment: missing arguments stay in place")
        << R"(<define id="B" type="bool" method="inSegment" para2="Y" para4="Z"/>)" << QStringList{"", "Y", ""};
    // Left out, para4 becomes "1" and the two offsets para5 and para6 become "0".
    QTest::newRow("satisfyRange: defaults")
        << rangeDefine(R"(para1="D" para2="0" para3="10")") << QStringList{"D", "0", "10", "1", "0", "0"};
    QTest::newRow("satisfyRange: all given")
        << rangeDefine(R"(para1="D" para2="0" para3="10" para4="0" para5="2" para6="-1")")
        << QStringList{"D", "0", "10", "0", "2", "-1"};
    // The defaults fill in around the one optional argument given, so "2" still lands in fifth
    // place.
    QTest::newRow("satisfyRange: only para5")
        << rangeDefine(R"(para1="D" para5="2")") << QStringList{"D", "", "", "1", "2", "0"};
    // Method names are case-sensitive: "insegment" is not "inSegment", so its arguments are not
    // collected.
    QTest::newRow("unknown method reads nothing")
        << R"(<define id="B" type="bool" method="insegment" para1="A" para2="B" para3="C"/>)" << QStringList{};
}

void tst_DefineBool::arguments()
{
    QFETCH(QString, define);
    QFETCH(QStringList, paras);

    auto t = makeItem(logic(distances() + define));
    QCOMPARE(boolOf(*t, "B")->getParas(), paras);
}

void tst_DefineBool::unknownMethodIsSatisfied()
{
    // All three arguments name one point, which a real inSegment would reject as a degenerate
    // segment. A true answer therefore shows that the method was not recognised.
    auto t = makeItem(logic(movablePoint("A", QPointF(4, 4)) +
                            R"(<define id="B" type="bool" method="insegment" para1="A" para2="A" para3="A"/>
                               <define id="C" type="bool"/>)"));
    for (const char* id : {"B", "C"}) {
        VelSVGDefineBool* condition = boolOf(*t, id);
        // Evaluating once more shows that the answer survives evaluation and is not merely a
        // starting value.
        condition->recaculate();
        QVERIFY(condition->isSatisfiedRange());
    }
}

void tst_DefineBool::rangeWithoutDistance_data()
{
    QTest::addColumn<QString>("attributes");

    // The rows use wide bounds and para4="0", so a usable distance of 5 would pass and only the
    // bad reference can make the condition fail.
    QTest::newRow("para1 names nothing") << R"(para1="none" para2="-100" para3="100" para4="0")";
    QTest::newRow("para1 missing") << R"(para2="-100" para3="100" para4="0")";
    QTest::newRow("para1 names a circle") << R"(para1="D0" para2="-100" para3="100" para4="0")";
    QTest::newRow("para1 names a boolean") << R"(para1="S" para2="-100" para3="100" para4="0")";
    QTest::newRow("bound names a circle") << R"(para1="D" para2="D0" para3="100" para4="0")";
    QTest::newRow("upper bound names a circle") << R"(para1="D" para2="-100" para3="D0" para4="0")";
}

void tst_DefineBool::rangeWithoutDistance()
{
    QFETCH(QString, attributes);

    // "S" has an unknown method and is therefore satisfied itself, yet naming it in para1 must not
    // lend that answer to "B".
    auto t =
        makeItem(logic(distances() + R"(<define id="S" type="bool" method="unknown"/>)" + rangeDefine(attributes)));
    setDistance(*t, "D", 5);
    t->engine()->buildSVG();
    QVERIFY(!boolOf(*t, "B")->isSatisfiedRange());
}

void tst_DefineBool::satisfyRange_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("satisfied");

    const QString defaults = QStringLiteral(R"(para1="D" para2="0" para3="10")");
    QTest::newRow("inside") << defaults << 5.0f << true;
    // Unlike inSegment, the range includes its bounds: 2 passes a lower bound of 2.
    QTest::newRow("at the lower bound") << R"(para1="D" para2="2" para3="10")" << 2.0f << true;
    QTest::newRow("at the upper bound") << defaults << 10.0f << true;
    QTest::newRow("above") << defaults << 10.5f << false;
    // The length is 5 and lies within 0 to 10. It fails because the end is left of the start and
    // para4 defaults to "1".
    QTest::newRow("own range fails") << defaults << -5.0f << false;
    QTest::newRow("para4 0: own range not consulted") << defaults + R"( para4="0")" << -5.0f << true;
    // Only "1" asks for the distance's own range, so "yes" behaves like "0".
    QTest::newRow("para4 other than 1 means no") << defaults + R"( para4="yes")" << -5.0f << true;
    QTest::newRow("para4 1: own range consulted") << defaults + R"( para4="1")" << -5.0f << false;
    // The offset is added to the lower bound: 0 + 2 = 2, and 1 falls short of it.
    QTest::newRow("para5 raises the lower bound") << defaults + R"( para5="2")" << 1.0f << false;
    QTest::newRow("para5: at the raised lower bound") << defaults + R"( para5="2")" << 2.0f << true;
    // The offset is added to the upper bound as well: 10 + (-1) = 9, so 9.5 is too long.
    QTest::newRow("para6 lowers the upper bound") << defaults + R"( para6="-1")" << 9.5f << false;
    QTest::newRow("para6: at the lowered upper bound") << defaults + R"( para6="-1")" << 9.0f << true;
    // A length of 0 fails the distance's own range: para4 leaves it out.
    QTest::newRow("missing bounds read 0") << R"(para1="D" para4="0")" << 0.0f << true;
    QTest::newRow("missing bounds read 0, above") << R"(para1="D" para4="0")" << 1.0f << false;
    // "ten" gives an upper bound of 0, so a length of 1 fails although it is above the lower bound
    // of -1.
    QTest::newRow("unreadable bound reads 0") << R"(para1="D" para2="-1" para3="ten")" << 1.0f << false;
}

void tst_DefineBool::satisfyRange()
{
    QFETCH(QString, attributes);
    QFETCH(float, value);
    QFETCH(bool, satisfied);

    auto t = makeItem(logic(distances() + rangeDefine(attributes)));
    setDistance(*t, "D", value);
    // Needed after the move, because the condition otherwise still answers for the length of 1 set
    // up by distances().
    t->engine()->buildSVG();
    QCOMPARE(boolOf(*t, "B")->isSatisfiedRange(), satisfied);
}

void tst_DefineBool::boundFollowsAnotherDistance()
{
    // para2 names a distance instead of a number, so the lower bound is whatever length "E" has at
    // evaluation.
    auto t = makeItem(logic(distances() + rangeDefine(R"(para1="D" para2="E" para3="100")")));
    VelSVGDefineBool* condition = boolOf(*t, "B");
    setDistance(*t, "E", 4);
    setDistance(*t, "D", 3.9f);
    // One evaluation takes in both moves: 3.9 is below the bound of 4.
    t->engine()->buildSVG();
    QVERIFY(!condition->isSatisfiedRange());
    setDistance(*t, "D", 4);
    t->engine()->buildSVG();
    QVERIFY(condition->isSatisfiedRange());
    // Only the bound moves this time. "D" stays at 4 and drops out of the range because "E" has
    // grown to 4.5.
    setDistance(*t, "E", 4.5f);
    t->engine()->buildSVG();
    QVERIFY(!condition->isSatisfiedRange());
}

QTEST_MAIN(tst_DefineBool)
#include "tst_definebool.moc"
