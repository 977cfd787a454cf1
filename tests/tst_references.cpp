// Position and line references: splitting "id:index" once, reading and
// writing positions and reading lines through the engine's lookup.

#include "testutil.h"

#include "VelSVGBuild.h"
#include "VelSVGDefineDis.h"
#include "VelSVGElement.h"
#include "VelSVGRef.h"
#include "VelSVGTool.h"

using testutil::makeItem;

namespace {

// Points 1 and 2 of a polyline, a fixed point, a custom point, a circle
// part, a line between the two points, and a distance (no position of its own).
const char* const sources = R"(
    <polyline id="q" points="1,2 5,5 9,1"/>
    <circle id="k" cx="3" cy="4" r="2"/>
    <logic>
      <define id="p" type="point" method="null" para1="12.5" para2="-3"/>
      <define id="c" type="customizePoint"/>
      <define id="l" type="line" method="lineWithTwoPt" para1="p" para2="q:1"/>
      <define id="d" type="dis" method="twoPoint" para1="p" para2="c"/>
    </logic>)";

// The id must name an existing object, because the result of the lookup is dereferenced unchecked.
// An object whose "Points" holds no vector of points gives an empty vector, since
// QVariant::value() then falls back to a default-built one.
QVector<QPointF> pointsOf(VelVectorium* engine, const QString& id)
{
    return engine->getObj(id, true)->getParameters(QStringLiteral("Points")).value<QVector<QPointF>>();
}

// Every position that the sources above answer, to see that nothing else moved.
QVariantList snapshot(VelVectorium* engine)
{
    // The order of the entries is fixed, so two snapshots compare entry by entry: three positions,
    // the points of q, then the map of the line l. d is left out because it answers no position.
    QVariantList out;
    for (const char* id : {"p", "c", "k"})
        out << VelSVGTool::getPosition(engine, QString::fromLatin1(id));
    // QVariant has no constructor for a vector of points, so the vector is wrapped explicitly and
    // lands in the list as one entry.
    out << QVariant::fromValue(pointsOf(engine, QStringLiteral("q")));
    out << VelSVGTool::getLine(engine, QStringLiteral("l"));
    return out;
}

} // namespace

// Qt Test runs a slot once per row of the slot that has the same name and the suffix _data. The
// tests that need an engine make a fresh item on each run, so a write in one row cannot leak into
// the next.
class tst_References : public QObject
{
    Q_OBJECT

private slots:
    void splitting_data();
    void splitting();
    void getPosition_data();
    void getPosition();
    void setPosition_data();
    void setPosition();
    void setPositionOnLine();
    void getLine_data();
    void getLine();
    void emptyReferenceNamesNothing_data();
    void emptyReferenceNamesNothing();
};

// The columns mirror the fields of VelSVGRef. The number is read from the whole reference and the
// index from what follows the first colon. Text that does not parse leaves 0, so hasIndex is
// needed to tell "wall" from "wall:0".
void tst_References::splitting_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("hasIndex");
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("number");

    QTest::newRow("bare id") << "wall"
                             << "wall" << false << 0 << 0.0f;
    QTest::newRow("id and index") << "wall:3"
                                  << "wall" << true << 3 << 0.0f;
    // The colon alone sets hasIndex, so "wall:" reads as index 0 of wall and not as the bare id.
    QTest::newRow("empty index") << "wall:"
                                 << "wall" << true << 0 << 0.0f;
    QTest::newRow("empty id") << ":2"
                              << "" << true << 2 << 0.0f;
    // The split gives "a" and "1:2". The second part is no integer as a whole, so the index is 0
    // and not the leading 1.
    QTest::newRow("second colon stays in the index") << "a:1:2"
                                                     << "a" << true << 0 << 0.0f;
    QTest::newRow("empty") << ""
                           << "" << false << 0 << 0.0f;
    // The same text fills id and number, so a caller can take the reference as a literal or as a
    // name without parsing it again.
    QTest::newRow("number") << "0.5"
                            << "0.5" << false << 0 << 0.5f;
    QTest::newRow("negative number") << "-3"
                                     << "-3" << false << 0 << -3.0f;
    // A nan let through here would spread through later arithmetic, and it compares unequal even
    // to itself.
    QTest::newRow("nan reads as 0") << "nan"
                                    << "nan" << false << 0 << 0.0f;
    QTest::newRow("inf reads as 0") << "inf"
                                    << "inf" << false << 0 << 0.0f;
    // 1e39 fits a double but lies beyond the float maximum of about 3.4e38, so a plain narrowing
    // would give infinity.
    QTest::newRow("overflow reads as 0") << "1e39"
                                         << "1e39" << false << 0 << 0.0f;
}

void tst_References::splitting()
{
    QFETCH(QString, reference);
    QFETCH(QString, id);
    QFETCH(bool, hasIndex);
    QFETCH(int, index);
    QFETCH(float, number);
    const VelSVGRef ref(reference);
    QCOMPARE(ref.text, reference);
    QCOMPARE(ref.id, id);
    QCOMPARE(ref.hasIndex, hasIndex);
    QCOMPARE(ref.index, index);
    // QCOMPARE is tolerant for floats, but against an expected 0 it accepts nothing but 0, so the
    // nan, inf and overflow rows are exact.
    QCOMPARE(ref.number, number);
}

// (0, 0) is the answer for a reference without a position. The rows that expect a hit use points
// away from the origin, so a failed lookup cannot pass for one.
void tst_References::getPosition_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("point definition") << "p" << QPointF(12.5, -3);
    QTest::newRow("circle part: its centre") << "k" << QPointF(3, 4);
    QTest::newRow("polyline point 1") << "q:1" << QPointF(5, 5);
    QTest::newRow("polyline point 0") << "q:0" << QPointF(1, 2);
    QTest::newRow("polyline last point") << "q:2" << QPointF(9, 1);
    QTest::newRow("bare polyline id: no Point") << "q" << QPointF(0, 0);
    QTest::newRow("index past the end") << "q:3" << QPointF(0, 0);
    // The index does not count from the end, which would give (9, 1); a negative one is outside
    // the range 0 to 2 like the 3 above.
    QTest::newRow("negative index") << "q:-1" << QPointF(0, 0);
    // The index is not ignored for an element without "Points": "p:0" does not fall back to p and
    // its (12.5, -3).
    QTest::newRow("index into a point definition") << "p:0" << QPointF(0, 0);
    QTest::newRow("index into a line") << "l:0" << QPointF(0, 0);
    QTest::newRow("distance has no position") << "d" << QPointF(0, 0);
    QTest::newRow("unknown id") << "nothing" << QPointF(0, 0);
    QTest::newRow("unknown id with index") << "nothing:1" << QPointF(0, 0);
    QTest::newRow("empty reference") << "" << QPointF(0, 0);
    QTest::newRow("case differs") << "P" << QPointF(0, 0);
}

void tst_References::getPosition()
{
    QFETCH(QString, reference);
    QFETCH(QPointF, expected);
    auto t = makeItem(QString::fromLatin1(sources));
    // Taken before the lookups, to show below that reading a position, found or not, changes
    // nothing.
    const QVariantList before = snapshot(t->engine());
    QCOMPARE(VelSVGTool::getPosition(t->engine(), reference), expected);
    // A caller that has split the reference beforehand must get the same answer as one that passes
    // the string.
    QCOMPARE(VelSVGTool::getPosition(t->engine(), VelSVGRef(reference)), expected);
    QCOMPARE(snapshot(t->engine()), before);
}

// The rows write (7, 7), which no point in the sources is given, so reading it back shows that the
// write arrived. An empty readBack selects the comparison of snapshots instead, and expected is
// then unused.
void tst_References::setPosition_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("readBack"); // "" when nothing may change
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("custom point") << "c"
                                  << "c" << QPointF(7, 7);
    QTest::newRow("point definition") << "p"
                                      << "p" << QPointF(7, 7);
    QTest::newRow("circle part moves its centre") << "k"
                                                  << "k" << QPointF(7, 7);
    QTest::newRow("polyline point 2") << "q:2"
                                      << "q:2" << QPointF(7, 7);
    // q has the points 0 to 2. Writing to index 3 neither appends a point nor moves the last one.
    QTest::newRow("polyline index past the end") << "q:3"
                                                 << "" << QPointF();
    QTest::newRow("unknown id") << "nothing"
                                << "" << QPointF();
    QTest::newRow("unknown id with index") << "nothing:0"
                                           << "" << QPointF();
    // d is measured between p and c; writing to it must not move either of them.
    QTest::newRow("distance takes no position") << "d"
                                                << "" << QPointF();
}

void tst_References::setPosition()
{
    QFETCH(QString, reference);
    QFETCH(QString, readBack);
    QFETCH(QPointF, expected);
    auto t = makeItem(QString::fromLatin1(sources));
    VelVectorium* engine = t->engine();
    const QVariantList before = snapshot(engine);
    VelSVGTool::setPosition(engine, reference, QPointF(7, 7));
    if (readBack.isEmpty()) {
        QCOMPARE(snapshot(engine), before);
        return;
    }
    QCOMPARE(VelSVGTool::getPosition(engine, readBack), expected);
}

// A line takes "PointIndex" for its two ends but answers "Line", not "Points".
void tst_References::setPositionOnLine()
{
    // l begins at p, (12.5, -3), and ends at q:1, (5, 5). The writes below go to the line's own
    // ends.
    auto t = makeItem(QString::fromLatin1(sources));
    VelVectorium* engine = t->engine();
    VelSVGTool::setPosition(engine, QStringLiteral("l:0"), QPointF(7, 7));
    // The ends are 0 and 1, so index 2 is refused: the end still reads (5, 5) below and not (8,
    // 8).
    VelSVGTool::setPosition(engine, QStringLiteral("l:2"), QPointF(8, 8));
    QMap<QString, QVariant> line = VelSVGTool::getLine(engine, QStringLiteral("l"));
    QCOMPARE(line.value("start").toPointF(), QPointF(7, 7));
    QCOMPARE(line.value("end").toPointF(), QPointF(5, 5));
    // The point that was refused at index 2 is taken at index 1, so it was the index and not the
    // value that mattered.
    VelSVGTool::setPosition(engine, QStringLiteral("l:1"), QPointF(8, 8));
    line = VelSVGTool::getLine(engine, QStringLiteral("l"));
    QCOMPARE(line.value("end").toPointF(), QPointF(8, 8));
    // Reading by index goes through "Points", so the end just written is not found as "l:1" and
    // has to be taken from getLine().
    QCOMPARE(VelSVGTool::getPosition(engine, QStringLiteral("l:1")), QPointF(0, 0));
}

void tst_References::getLine_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("found");

    QTest::newRow("line definition") << "l" << true;
    // "l:0" can be written with setPosition(), but it names an end and not the line.
    QTest::newRow("reference with index") << "l:0" << false;
    QTest::newRow("point has no line") << "p" << false;
    QTest::newRow("polyline has no line") << "q" << false;
    QTest::newRow("unknown id") << "nothing" << false;
}

void tst_References::getLine()
{
    QFETCH(QString, reference);
    QFETCH(bool, found);
    auto t = makeItem(QString::fromLatin1(sources));
    const QMap<QString, QVariant> line = VelSVGTool::getLine(t->engine(), reference);
    QCOMPARE(VelSVGTool::getLine(t->engine(), VelSVGRef(reference)), line);
    if (!found) {
        QVERIFY(line.isEmpty());
        // A missing key gives an invalid QVariant, whose toPointF() is (0, 0). Code that skips the
        // check for an empty map therefore reads a line of no length at the origin.
        QCOMPARE(line.value("start").toPointF(), QPointF(0, 0));
        return;
    }
    // The end comes from the argument "q:1", so an indexed reference is resolved for a line's
    // argument as well.
    QCOMPARE(line.value("start").toPointF(), QPointF(12.5, -3));
    QCOMPARE(line.value("end").toPointF(), QPointF(5, 5));
}

// A missing argument names nothing, for every kind of definition and for
// builds, although an element without an id is indexed under the empty id:
// here a circle part at (50, 60) stands first in the entry.
void tst_References::emptyReferenceNamesNothing_data()
{
    QTest::addColumn<QString>("logic"); // defines "r" (or the build "b0") beside the point A at (10, 0)
    QTest::addColumn<QString>("read");  // "Point", "End" (of a line), "Value" (of a distance), "Outline"
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("getCenter without para1 keeps its value") << R"(<define id="r" type="point" method="getCenter"/>)"
                                                             << "Point" << QVariant(QPointF(0, 0));
    QTest::newRow("onCircle without a circle keeps its value")
        << R"(<define id="r" type="point" method="onCircle" para2="0"/>)"
        << "Point" << QVariant(QPointF(0, 0));
    // The missing position counts as (0, 0), and the middle of it and (10, 0) is (5, 0). Had the
    // empty name found the circle at (50, 60), the result would be (30, 30).
    QTest::newRow("middle of A and a missing position") << R"(<define id="r" type="point" method="middle" para1="A"/>)"
                                                        << "Point" << QVariant(QPointF(5, 0));
    QTest::newRow("middle of a missing position and A") << R"(<define id="r" type="point" method="middle" para2="A"/>)"
                                                        << "Point" << QVariant(QPointF(5, 0));
    QTest::newRow("left of a missing line keeps its value")
        << R"(<define id="r" type="point" method="interLeftRightWithLineAndCircle" para3="left"/>)"
        << "Point" << QVariant(QPointF(0, 0));
    // From (10, 0) to (0, 0) the distance is 10; to the circle's centre it would be about 72.1.
    QTest::newRow("distance from A to a missing position")
        << R"(<define id="r" type="dis" method="twoPoint" para1="A"/>)"
        << "Value" << QVariant(10.0f);
    QTest::newRow("line from A to a missing position")
        << R"(<define id="r" type="line" method="lineWithTwoPt" para1="A"/>)"
        << "End" << QVariant(QPointF(0, 0));
    QTest::newRow("circle about a missing centre") << R"(<define id="r" type="circle" method="twoPoint" para2="A"/>)"
                                                   << "Point" << QVariant(QPointF(0, 0));
    // para2 is the label's string here. The missing argument is para1, the anchor.
    QTest::newRow("text at a missing position") << R"(<define id="r" type="text" method="samePoint" para2="x"/>)"
                                                << "Point" << QVariant(QPointF(0, 0));
    // The step is not skipped: "L_" draws to (0, 0), so the outline has two points.
    QTest::newRow("build line to a missing position")
        << R"(<build id="b0" process="M_A L_"/>)"
        << "Outline" << QVariant::fromValue(QVector<QPointF>{{10, 0}, {0, 0}});
    // Unlike "L_", "SAME_" adds nothing, and the move to A remains the whole outline.
    QTest::newRow("build takes over no part without a name")
        << R"(<build id="b0" process="M_A SAME_"/>)"
        << "Outline" << QVariant::fromValue(QVector<QPointF>{{10, 0}});
}

void tst_References::emptyReferenceNamesNothing()
{
    QFETCH(QString, logic);
    QFETCH(QString, read);
    QFETCH(QVariant, expected);
    auto t = makeItem(QStringLiteral(R"(<circle cx="50" cy="60" r="5"/><logic>)"
                                     R"(<define id="A" type="point" method="null" para1="10" para2="0"/>%1</logic>)")
                          .arg(logic));
    VelVectorium* engine = t->engine();
    engine->buildSVG();
    if (read == QLatin1String("Outline")) {
        const QPainterPath* path = engine->getComponent(QStringLiteral("b0"))->getPath();
        QVector<QPointF> elements;
        // A move and a line are one path element each, so the outline compares directly with the
        // list of points it passes through.
        for (int i = 0; i < path->elementCount(); ++i)
            elements << QPointF(path->elementAt(i));
        QCOMPARE(elements, expected.value<QVector<QPointF>>());
        return;
    }
    VelSVGElement* r = engine->getObj(QStringLiteral("r"), true);
    QVERIFY(r);
    // The row that reads "Value" defines r with type="dis", which the unchecked cast relies on; a
    // new row of this kind must do the same. In the last branch read is itself the name of the
    // property, such as "Point".
    if (read == QLatin1String("Value"))
        QCOMPARE(qobject_cast<VelSVGDefineDis*>(r)->getValue(), expected.toFloat());
    else if (read == QLatin1String("End"))
        QCOMPARE(VelSVGTool::getLine(engine, QStringLiteral("r")).value(QStringLiteral("end")).toPointF(),
                 expected.toPointF());
    else
        QCOMPARE(r->getParameters(read).toPointF(), expected.toPointF());
}

// The class with Q_OBJECT is defined in this source file, so the code that moc generates for it
// has to be included after it.
QTEST_MAIN(tst_References)
#include "tst_references.moc"
