// Point editing: the editor's information, drags with and without a guide
// and their undo, range lists, value changes, write-back into drawing parts,
// liquid levels and the control-point marker.

#include "testutil.h"

#include "VelSVGBuild.h"
#include "VelSVGDefinePoint.h"
#include "VelSVGPartCircle.h"

#include <QImage>
#include <QPainter>

using testutil::makeItem;

namespace {

// Gives null when the id belongs to something other than a point definition, because the cast is a
// checked one.
VelSVGDefinePoint* pointDef(VelVectorium* engine, const QString& id)
{
    return dynamic_cast<VelSVGDefinePoint*>(engine->getObj(id, true));
}

// The id must exist, since the result of the lookup is used at once. The value is read afresh on
// each call, so it shows the effect of the latest edit.
QPointF pointOf(VelVectorium* engine, const QString& id)
{
    return engine->getObj(id, true)->getParameters(QStringLiteral("Point")).toPointF();
}

// A value of another type comes out as an empty vector, so callers compare the size before they
// index.
QVector<QPointF> pointsOf(VelVectorium* engine, const QString& id)
{
    return engine->getObj(id, true)->getParameters(QStringLiteral("Points")).value<QVector<QPointF>>();
}

// A point P at (10, 10) with the given editor attributes; a horizontal line H
// through y = 10 and a vertical line V through x = 10 to guide it.
QString draggable(const QString& editorAttributes, const QString& more = QString())
{
    // V starts at P itself, so this guide depends on the point being dragged, while H rests on two
    // points of its own. The extra definitions go in before the editor element. Both texts are
    // filled in by one two-argument arg() call, so a "%1" inside the attributes would not be
    // replaced a second time.
    return QStringLiteral(R"(<logic><define id="P" type="point" method="null" para1="10" para2="10"/>)"
                          R"(<define id="Q" type="point" method="null" para1="0" para2="0"/>)"
                          R"(<define id="h0" type="point" method="null" para1="0" para2="10"/>)"
                          R"(<define id="h1" type="point" method="null" para1="100" para2="10"/>)"
                          R"(<define id="v1" type="point" method="null" para1="10" para2="100"/>)"
                          R"(<define id="H" type="line" method="lineWithTwoPt" para1="h0" para2="h1"/>)"
                          R"(<define id="V" type="line" method="lineWithTwoPt" para1="P" para2="v1"/>)"
                          R"(%2<editor id="P" %1/></logic>)")
        .arg(editorAttributes, more);
}

// The liquid entry of `pointId` in `build`: its rectangle and matrix.
struct LiquidEntry
{
    // Stays false when the build or the entry is missing; the rectangle is then null and the
    // matrix the identity, so tests check this flag first.
    bool found = false;
    QRectF rect;
    QMatrix transform;
};

LiquidEntry liquidOf(VelVectorium* engine, const QString& build, const QString& pointId)
{
    LiquidEntry entry;
    VelSVGBuild* b = engine->getComponent(build);
    if (!b)
        return entry;
    // Stops at the first entry of the point. A point registered twice has two entries in the list,
    // and only the earlier one is looked at.
    for (const QMap<QString, QVariant>& e : b->getLiquidPoints()) {
        if (e.value(QStringLiteral("id")).toString() == pointId) {
            entry.found = true;
            entry.rect = e.value(QStringLiteral("rect")).toRectF();
            entry.transform = e.value(QStringLiteral("transform")).value<QMatrix>();
            break;
        }
    }
    return entry;
}

// A container outlined from (0, 0) to (50, 100), with its liquid level at
// y = 40; the points left of the editor serve as bottoms and right edges.
QString container(const QString& editorAttributes, const QString& buildId = QStringLiteral("cup"))
{
    // The names of the helper points tell how they lie to the surface at y = 40: "above" has y =
    // 30 and "below" y = 60. "left" has x = -5, outside the outline, and "low" has y = 80, inside
    // it. Without further attributes the liquid fills the box from (0, 40) to (50, 100).
    return QStringLiteral(R"(<logic><define id="c0" type="point" method="null" para1="0" para2="0"/>)"
                          R"(<define id="c1" type="point" method="null" para1="50" para2="0"/>)"
                          R"(<define id="c2" type="point" method="null" para1="50" para2="100"/>)"
                          R"(<define id="c3" type="point" method="null" para1="0" para2="100"/>)"
                          R"(<define id="LQ" type="point" method="null" para1="25" para2="40"/>)"
                          R"(<define id="low" type="point" method="null" para1="10" para2="80"/>)"
                          R"(<define id="above" type="point" method="null" para1="0" para2="30"/>)"
                          R"(<define id="below" type="point" method="null" para1="0" para2="60"/>)"
                          R"(<define id="x20" type="point" method="null" para1="20" para2="0"/>)"
                          R"(<define id="x35" type="point" method="null" para1="35" para2="0"/>)"
                          R"(<define id="left" type="point" method="null" para1="-5" para2="0"/>)"
                          R"(<build id="%2" process="M_c0 L_c1 L_c2 L_c3"/>)"
                          R"(<editor id="LQ" %1/></logic>)")
        .arg(editorAttributes, buildId);
}

} // namespace

// Each test builds its own item from a piece of XML, fetches points from the engine by id, edits
// them and reads the results back through getParameters() or getLiquidPoints(). The pointers taken
// from the engine are used only while the item made by makeItem() is alive. No state passes from
// one test or data row to the next, so the tests can run in any order.
class tst_PointEditing : public QObject
{
    Q_OBJECT

private slots:
    void dragAndUndo_data();
    void dragAndUndo();
    void actionsSeeEarlierActions();
    void nonFiniteDragMovesNothing();
    void rangeList_data();
    void rangeList();
    void rangeListCycle();
    void writeBackIntoPath_data();
    void writeBackIntoPath();
    void writeBackIntoCircle();
    void valueChanges();
    void changeAngleMidPoint_data();
    void changeAngleMidPoint();
    void editorReadAgain();
    void marker_data();
    void marker();
    void liquidRectangle_data();
    void liquidRectangle();
    void liquidMatrices();
    void liquidEditorReadAgain();
    void liquidToVisibleBuildsOnly();
};

void tst_PointEditing::dragAndUndo_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QPointF>("request");
    QTest::addColumn<QPointF>("moved");
    QTest::addColumn<QPointF>("movedQ");
    QTest::addColumn<bool>("undone");

    // The undo is the same drag towards the returned value: it takes back
    // exactly the actions that the point's own move drives.
    const QPointF start(10, 10);
    // The drag asks for (15, 12) from (10, 10), an offset of (5, 2), which moves P all the way to
    // the request.
    QTest::newRow("posTran of itself") << R"(result="posTran_P")" << QPointF(15, 12) << QPointF(15, 12) << QPointF(0, 0)
                                       << true;
    // The guide keeps only the part of the offset along its direction: (5, 2) becomes (5, 0) for H
    // and (0, 2) for V.
    QTest::newRow("along a horizontal guide")
        << R"(result="posTran_P" dir="H")" << QPointF(15, 12) << QPointF(15, 10) << QPointF(0, 0) << true;
    QTest::newRow("along a vertical guide")
        << R"(result="posTran_P" dir="V")" << QPointF(15, 12) << QPointF(10, 12) << QPointF(0, 0) << true;
    QTest::newRow("guide naming nothing")
        << R"(result="posTran_P" dir="none")" << QPointF(15, 12) << QPointF(15, 12) << QPointF(0, 0) << true;
    QTest::newRow("guide naming a part") << R"(result="posTran_P" dir="circle")" << QPointF(15, 12) << QPointF(15, 12)
                                         << QPointF(0, 0) << true;
    // Only lines and circles guide: any other definition is no guide.
    QTest::newRow("guide naming a point")
        << R"(result="posTran_P" dir="Q")" << QPointF(15, 12) << QPointF(15, 12) << QPointF(0, 0) << true;
    QTest::newRow("guide naming the point itself")
        << R"(result="posTran_P" dir="P")" << QPointF(15, 12) << QPointF(15, 12) << QPointF(0, 0) << true;
    QTest::newRow("guide naming a distance")
        << R"(result="posTran_P" dir="D")" << QPointF(15, 12) << QPointF(15, 12) << QPointF(0, 0) << true;
    // Unknown "wobble" is skipped, and so are the double space and the action without a target.
    // What remains is posTranY with dy = 4 for both names: P goes from (10, 10) to (10, 14) and Q
    // from (0, 0) to (0, 4).
    QTest::newRow("several follow the drag") << R"(result="wobble_P posTranY_P,Q  posTranRateX")" << QPointF(13, 14)
                                             << QPointF(10, 14) << QPointF(0, 4) << true;
    QTest::newRow("empty result") << R"(result="")" << QPointF(15, 12) << start << QPointF(0, 0) << true;
    QTest::newRow("no result attribute") << "" << QPointF(15, 12) << start << QPointF(0, 0) << true;
    // The offset (3, 4) moves P by (-4, 0) to (6, 10). Dragging back to (10, 10) gives the offset
    // (4, 0), whose swapped part is zero, so P stays where it is and the drag is not undone.
    QTest::newRow("swapNegTranX moves by (-dy, 0)")
        << R"(result="swapNegTranX_P")" << QPointF(13, 14) << QPointF(6, 10) << QPointF(0, 0) << false;
    // P never moves, so the returned value equals its position. The second drag then has a zero
    // offset and leaves Q at (-3, -4).
    QTest::newRow("moves another point only")
        << R"(result="negTran_Q")" << QPointF(13, 14) << start << QPointF(-3, -4) << false;
}

// Drags once, then drags again towards the value the first call returned, which is how an undo is
// done. Both calls must return the position P had before they moved it, and both points are
// checked after each step.
void tst_PointEditing::dragAndUndo()
{
    QFETCH(QString, editor);
    QFETCH(QPointF, request);
    QFETCH(QPointF, moved);
    QFETCH(QPointF, movedQ);
    QFETCH(bool, undone);
    // The circle and the distance D exist only to be named as guides by some of the rows; they
    // take no part in the drag otherwise.
    auto t = makeItem(QStringLiteral(R"(<circle id="circle" cx="0" cy="0" r="1"/>)") +
                      draggable(editor, QStringLiteral(R"(<define id="D" type="dis" method="twoPoint" para1="h0" )"
                                                       R"(para2="h1"/>)")));
    VelSVGDefinePoint* p = pointDef(t->engine(), "P");
    QVERIFY(p);
    const QPointF undo = p->editProcess(request);
    VEL_COMPARE_POINT(undo, QPointF(10, 10));
    VEL_COMPARE_POINT(pointOf(t->engine(), "P"), moved);
    VEL_COMPARE_POINT(pointOf(t->engine(), "Q"), movedQ);
    // The second call reports the position left by the first drag, so an undo could itself be
    // undone.
    VEL_COMPARE_POINT(p->editProcess(undo), moved);
    VEL_COMPARE_POINT(pointOf(t->engine(), "P"), undone ? QPointF(10, 10) : moved);
    VEL_COMPARE_POINT(pointOf(t->engine(), "Q"), undone ? QPointF(0, 0) : movedQ);
}

void tst_PointEditing::actionsSeeEarlierActions()
{
    // With the offset (3, 4), P first moves to (13, 14), then Q takes over that new value, then Q
    // moves 3 to the right, to (16, 14). Had the second action seen the old P, Q would end at (13,
    // 10). The offset stays the one from the start of the drag; measured again from the moved P it
    // would be zero and Q would stop at (13, 14).
    auto t = makeItem(draggable(R"(result="posTran_P assignValue_Q,P posTranX_Q")"));
    pointDef(t->engine(), "P")->editProcess(QPointF(13, 14));
    VEL_COMPARE_POINT(pointOf(t->engine(), "P"), QPointF(13, 14));
    VEL_COMPARE_POINT(pointOf(t->engine(), "Q"), QPointF(16, 14));
}

void tst_PointEditing::nonFiniteDragMovesNothing()
{
    auto t = makeItem(draggable(R"(result="posTran_P,Q")"));
    VelSVGDefinePoint* p = pointDef(t->engine(), "P");
    const double inf = std::numeric_limits<double>::infinity();
    // One bad coordinate is enough to drop the whole drag: the finite y = 3 is not applied either,
    // and the call returns the unchanged position.
    VEL_COMPARE_POINT(p->editProcess(QPointF(std::nan(""), 3)), QPointF(10, 10));
    // Infinities are refused in the same way, for P and for the second target Q.
    p->editProcess(QPointF(inf, -inf));
    VEL_COMPARE_POINT(pointOf(t->engine(), "P"), QPointF(10, 10));
    VEL_COMPARE_POINT(pointOf(t->engine(), "Q"), QPointF(0, 0));
}

void tst_PointEditing::rangeList_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<bool>("satisfied");

    // "long" is a length that has not passed through zero; "side" a vertDis
    // whose side was never recorded, which is never satisfied.
    QTest::newRow("empty list") << "" << true;
    // "long" runs from Q (0, 0) to P (10, 10), so its length is about 14.1.
    QTest::newRow("one satisfied") << "long" << true;
    // One failing name fails the list, wherever it stands; this row and the next differ only in
    // order, so neither the first nor the last name decides alone.
    QTest::newRow("one of two fails") << "long,side" << false;
    QTest::newRow("failing one first") << "side,long" << false;
    // Covers both an id that does not exist and the empty name after the trailing comma.
    QTest::newRow("missing names skipped") << "none,long," << true;
    // A point and a line without range conditions of their own count as satisfied.
    QTest::newRow("element without a range") << "Q,H" << true;
    QTest::newRow("a drawing part is skipped") << "circle" << true;
}

void tst_PointEditing::rangeList()
{
    QFETCH(QString, names);
    QFETCH(bool, satisfied);
    auto t = makeItem(QStringLiteral(R"(<circle id="circle" cx="0" cy="0" r="1"/>)") +
                      draggable(QStringLiteral(R"(bool="%1")").arg(names),
                                R"(<define id="long" type="dis" method="twoPoint" para1="Q" para2="P"/>)"
                                R"(<define id="side" type="dis" method="vertDis" para1="P" para2="H"/>)"));
    QCOMPARE(pointDef(t->engine(), "P")->isSatisfiedRange(), satisfied);
}

void tst_PointEditing::rangeListCycle()
{
    // Two points whose range lists name each other, and one naming itself.
    auto t = makeItem(QStringLiteral(R"(<logic><define id="A" type="point" method="null"/>)"
                                     R"(<define id="B" type="point" method="null"/>)"
                                     R"(<editor id="A" bool="B,A"/><editor id="B" bool="A"/></logic>)"));
    // The check asks the listed elements in turn, so a cycle must be cut off or the calls would
    // never return. Coming back to an element already being asked does not count as a failure.
    QVERIFY(pointDef(t->engine(), "A")->isSatisfiedRange());
    QVERIFY(pointDef(t->engine(), "B")->isSatisfiedRange());
}

void tst_PointEditing::writeBackIntoPath_data()
{
    QTest::addColumn<QString>("para1");
    QTest::addColumn<QVector<QPointF>>("expected");

    const QVector<QPointF> unchanged{{0, 0}, {10, 0}, {10, 10}};
    // The index counts from 0, so "path:2" is the third point: (10, 10) moved by (1, 2) gives (11,
    // 12).
    QTest::newRow("third point follows") << "path:2" << QVector<QPointF>{{0, 0}, {10, 0}, {11, 12}};
    QTest::newRow("first point follows") << "path:0" << QVector<QPointF>{{1, 2}, {10, 0}, {10, 10}};
    // P itself still moves in this row and the next; only the drawing keeps its points.
    QTest::newRow("no index: no write-back") << "path" << unchanged;
    QTest::newRow("not a path: no write-back") << "line:1" << unchanged;
}

void tst_PointEditing::writeBackIntoPath()
{
    QFETCH(QString, para1);
    QFETCH(QVector<QPointF>, expected);
    auto t = makeItem(QStringLiteral(R"(<path id="path" d="M0,0 L10,0 L10,10"/>)"
                                     R"(<polyline id="line" points="0,0 10,0 10,10"/><logic>)"
                                     R"(<define id="P" type="point" method="oneOf" para1="%1"/></logic>)")
                          .arg(para1));
    VelVectorium* engine = t->engine();
    VelSVGDefinePoint* p = pointDef(engine, "P");
    // Read from the engine because the starting position differs between the rows.
    const QPointF start = pointOf(engine, "P");
    // Takes an offset, unlike editProcess(), which takes the position to drag to.
    p->editPosTran(QPointF(1, 2));
    VEL_COMPARE_POINT(pointOf(engine, "P"), start + QPointF(1, 2));
    const QVector<QPointF> points = pointsOf(engine, "path");
    // A failed comparison leaves the test here, so the loop below never indexes past the end of
    // either list.
    QCOMPARE(points.size(), expected.size());
    for (int i = 0; i < points.size(); ++i)
        VEL_COMPARE_POINT(points.at(i), expected.at(i));
    // The polyline must keep its points in each row, also when P is taken from it. The outer
    // parentheses keep the commas of the braces from splitting the macro's arguments.
    QCOMPARE(pointsOf(engine, "line"), (QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}}));
}

// Goes through three ways of changing P that carry over to the circle's centre, then one that does
// not. An offset moves (5, 5) to (6, 7), a changed value replaces it by (-1, -2), and an
// assignment copies S at (20, 30).
void tst_PointEditing::writeBackIntoCircle()
{
    auto t = makeItem(QStringLiteral(R"(<circle id="C" cx="5" cy="5" r="2"/><logic>)"
                                     R"(<define id="P" type="point" method="getCenter" para1="C"/>)"
                                     R"(<define id="S" type="point" method="null" para1="20" para2="30"/>)"
                                     "</logic>"));
    VelVectorium* engine = t->engine();
    VelSVGDefinePoint* p = pointDef(engine, "P");
    p->editPosTran(QPointF(1, 2));
    VEL_COMPARE_POINT(pointOf(engine, "C"), QPointF(6, 7));
    p->changeValue(QStringLiteral("Point"), QPointF(-1, -2));
    VEL_COMPARE_POINT(pointOf(engine, "C"), QPointF(-1, -2));
    p->assignValue(engine->getObj("S", true));
    VEL_COMPARE_POINT(pointOf(engine, "P"), QPointF(20, 30));
    VEL_COMPARE_POINT(pointOf(engine, "C"), QPointF(20, 30));
    // Setting the parameter alone writes nothing back.
    p->setParameters(QStringLiteral("Point"), QPointF(3, 3));
    VEL_COMPARE_POINT(pointOf(engine, "C"), QPointF(20, 30));
}

void tst_PointEditing::valueChanges()
{
    auto t = makeItem(draggable(R"(result="posTran_P")"));
    VelVectorium* engine = t->engine();
    VelSVGDefinePoint* p = pointDef(engine, "P");
    // Replaces the action list instead of adding to it: posTran_P no longer acts, so P stays and Q
    // moves by (-3, -4).
    p->changeValue(QStringLiteral("Result"), QStringLiteral("negTran_Q"));
    p->editProcess(QPointF(13, 14));
    VEL_COMPARE_POINT(pointOf(engine, "P"), QPointF(10, 10));
    VEL_COMPARE_POINT(pointOf(engine, "Q"), QPointF(-3, -4));
    // Setting the parameter directly replaces the actions as well. P is still at (10, 10), so the
    // same request again means an offset of (3, 4), of which only x is used.
    p->setParameters(QStringLiteral("Result"), QStringLiteral("posTranX_P"));
    p->editProcess(QPointF(13, 14));
    VEL_COMPARE_POINT(pointOf(engine, "P"), QPointF(13, 10));
    VEL_COMPARE_POINT(pointOf(engine, "Q"), QPointF(-3, -4));
    p->changeValue(QStringLiteral("Point"), QPointF(1, 2));
    VEL_COMPARE_POINT(pointOf(engine, "P"), QPointF(1, 2));
    // A value with one coordinate that is not a number is refused whole; y = 2 would not reveal a
    // partial change, but x = 1 has to survive.
    p->changeValue(QStringLiteral("Point"), QPointF(std::nan(""), 2));
    VEL_COMPARE_POINT(pointOf(engine, "P"), QPointF(1, 2));
    // An unknown name is ignored, even though its value is a valid point.
    p->changeValue(QStringLiteral("Unknown"), QPointF(5, 5));
    VEL_COMPARE_POINT(pointOf(engine, "P"), QPointF(1, 2));
}

void tst_PointEditing::changeAngleMidPoint_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QPointF>("expected");

    // A = (0, 0), B = (10, 0), C = (0, 10): the offset towards their middle is (20, 20).
    const QVariantMap full{{"para1", "A"}, {"para2", "B"}, {"para3", "C"}, {"para4", "1,2"}};
    QVariantMap noFourth = full;
    noFourth.remove("para4");
    QVariantMap noThird = full;
    noThird.remove("para3");
    // M starts at (7, 7), so a row that expects (7, 7) means the change was not carried out.
    QTest::newRow("all four") << full << QPointF(20, 20);
    QTest::newRow("missing para4 keeps the value") << noFourth << QPointF(7, 7);
    QTest::newRow("missing para3: nothing") << noThird << QPointF(7, 7);
    QTest::newRow("empty map: nothing") << QVariantMap() << QPointF(7, 7);
}

void tst_PointEditing::changeAngleMidPoint()
{
    QFETCH(QVariantMap, map);
    QFETCH(QPointF, expected);
    auto t = makeItem(QStringLiteral(R"(<logic><define id="A" type="point" method="null" para1="0" para2="0"/>)"
                                     R"(<define id="B" type="point" method="null" para1="10" para2="0"/>)"
                                     R"(<define id="C" type="point" method="null" para1="0" para2="10"/>)"
                                     R"(<define id="M" type="point" method="null" para1="7" para2="7"/>)"
                                     "</logic>"));
    VelSVGDefinePoint* m = pointDef(t->engine(), "M");
    m->changeValue(QStringLiteral("changeAngleMidPoint"), map);
    VEL_COMPARE_POINT(pointOf(t->engine(), "M"), expected);
    // The names para1 to para4 in the map are input for this one change and must not turn up among
    // the point's own parameters.
    QVERIFY(m->getParas().isEmpty());
}

void tst_PointEditing::editorReadAgain()
{
    // A second editor element re-reads everything: the later "result" wins.
    auto t = makeItem(
        draggable(R"(result="posTran_P")").replace("</logic>", R"(<editor id="P" result="posTranX_Q"/></logic>)"));
    VelVectorium* engine = t->engine();
    // Both editor elements are kept in the engine's list although they name the same point.
    QCOMPARE(engine->getEditors().size(), 2);
    // The offset (3, 4) is measured from P, the edited point, although only Q moves, and by x
    // alone.
    pointDef(engine, "P")->editProcess(QPointF(13, 14));
    VEL_COMPARE_POINT(pointOf(engine, "P"), QPointF(10, 10));
    VEL_COMPARE_POINT(pointOf(engine, "Q"), QPointF(3, 0));
}

void tst_PointEditing::marker_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("showAdjust");
    QTest::addColumn<bool>("painted");

    // The marker needs three things at once: a state other than 0, an unlocked item and adjusters
    // switched on. Each of the last three rows breaks exactly one of them.
    QTest::newRow("shown") << 1 << false << true << true;
    QTest::newRow("any state but 0") << 2 << false << true << true;
    QTest::newRow("state 0") << 0 << false << true << false;
    QTest::newRow("locked") << 1 << true << true << false;
    QTest::newRow("adjusters hidden") << 1 << false << false << false;
}

void tst_PointEditing::marker()
{
    QFETCH(int, state);
    QFETCH(bool, locked);
    QFETCH(bool, showAdjust);
    QFETCH(bool, painted);
    auto t = makeItem(QStringLiteral(R"(<logic><define id="P" type="point" method="null" para1="20" )"
                                     R"(para2="30"/></logic>)"));
    VelDisciplineItem* item = t->item.get();
    item->setState(state);
    item->setLocked(locked);
    item->setShowAdjust(showAdjust);
    QImage image(60, 60, QImage::Format_ARGB32);
    // A new image has undefined contents, so it is filled before painting; the pixels outside the
    // marker are compared with this white.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        // A pen and a brush unlike the marker's own colours show both that the marker does not
        // borrow them and that it puts them back.
        painter.setPen(Qt::black);
        painter.setBrush(Qt::blue);
        pointDef(t->engine(), "P")->paint(&painter, false, item);
        // The painter's own state is restored.
        QCOMPARE(painter.brush().color(), QColor(Qt::blue));
        QCOMPARE(painter.pen().color(), QColor(Qt::black));
    }
    const QRgb green = qRgb(0x5a, 0x9a, 0x0c);
    const QRgb white = qRgb(255, 255, 255);
    // The ellipse from (15, 25), 10 by 10: filled inside, no outline, nothing outside.
    QCOMPARE(image.pixel(20, 30), painted ? green : white);
    // One pixel inside the left edge of the ellipse, where an outline would show up in another
    // colour.
    QCOMPARE(image.pixel(16, 30), painted ? green : white);
    // A corner of the bounding square, which stays white only if the shape is round.
    QCOMPARE(image.pixel(15, 25), white);
    QCOMPARE(image.pixel(26, 30), white);
    QCOMPARE(image.pixel(20, 36), white);
}

void tst_PointEditing::liquidRectangle_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("liquid");
    QTest::addColumn<QRectF>("expected");

    const QRectF full(QPointF(0, 40), QPointF(50, 100));
    QTest::newRow("surface to the build's bottom") << R"(special="liquid:cup")" << true << full;
    // The point "low" replaces the build's bottom of 100 by its own y = 80.
    QTest::newRow("liquidBottom") << R"(special="liquid:cup" liquidBottom="low")" << true
                                  << QRectF(QPointF(0, 40), QPointF(50, 80));
    // The part before the underscore is compared with the surface. "above" has y = 30, higher than
    // 40, so the right edge moves from 50 to 35.
    QTest::newRow("connect right above the surface") << R"(special="liquid:cup" liquidConnectRight="above_x20,x35")"
                                                     << true << QRectF(QPointF(0, 40), QPointF(35, 100));
    // "below" has y = 60, under the surface, so the same list has no effect and the edge stays at
    // 50.
    QTest::newRow("connect right below the surface")
        << R"(special="liquid:cup" liquidConnectRight="below_x20,x35")" << true << full;
    // The point lies at x = -5, but the edge stops at the left side, x = 0, giving a width of zero
    // and not a negative one.
    QTest::newRow("right edge never left of the left edge")
        << R"(special="liquid:cup" liquidConnectRight="above_left")" << true << QRectF(QPointF(0, 40), QPointF(0, 100));
    // Keys apply in their order; "above" sorts before "x20", so "x20" wins.
    QTest::newRow("later key overwrites") << R"(special="liquid:cup" liquidConnectRight="x20_x20 above_x35")" << true
                                          << QRectF(QPointF(0, 40), QPointF(20, 100));
    // A usable item has exactly one underscore with text on both sides. These have none, two, or
    // an empty half, and the double space adds an empty item.
    QTest::newRow("malformed items skipped")
        << R"(special="liquid:cup" liquidConnectRight="above above_x20_x35  _ _x20 above_")" << true << full;
    QTest::newRow("not a liquid") << R"(special="fluid:cup")" << false << QRectF();
    QTest::newRow("no build named") << R"(special="liquid")" << false << QRectF();
    QTest::newRow("unknown build") << R"(special="liquid:jar")" << false << QRectF();
}

void tst_PointEditing::liquidRectangle()
{
    QFETCH(QString, editor);
    QFETCH(bool, liquid);
    QFETCH(QRectF, expected);
    auto t = makeItem(container(editor));
    VelVectorium* engine = t->engine();
    const LiquidEntry entry = liquidOf(engine, "cup", "LQ");
    QCOMPARE(entry.found, liquid);
    // The build's name is kept even when no such build exists, so "jar" is reported although no
    // liquid was registered. The other rejected rows report an empty name.
    QCOMPARE(engine->getObj("LQ", true)->getParameters(QStringLiteral("LiquidInfo")).toString(),
             liquid ? QStringLiteral("cup") : (editor.contains("jar") ? QStringLiteral("jar") : QString()));
    if (!liquid)
        return;
    QVERIFY2(testutil::fuzzyEqual(entry.rect, expected), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                        .arg(entry.rect.x())
                                                                        .arg(entry.rect.y())
                                                                        .arg(entry.rect.width())
                                                                        .arg(entry.rect.height())));
    QCOMPARE(entry.transform, QMatrix());

    // The surface follows the point at the next evaluation.
    engine->getObj("LQ", true)->setParameters(QStringLiteral("Point"), QPointF(25, 70));
    // The stored rectangle is worked out during evaluation, so setting the point needs this call
    // before the new surface at y = 70 shows.
    engine->buildSVG();
    QVERIFY(testutil::fuzzyEqual(liquidOf(engine, "cup", "LQ").rect.top(), 70));
}

void tst_PointEditing::liquidMatrices()
{
    auto t = makeItem(container(R"(special="liquid:cup")"));
    VelVectorium* engine = t->engine();
    // Shifts the whole item by (5, 5), so the box from (0, 40) to (50, 100) becomes (5, 45) to
    // (55, 105). The entry's matrix is the inverse, a shift by (-5, -5).
    t->item->setMatrix(QMatrix(1, 0, 0, 1, 5, 5));
    engine->buildSVG();
    LiquidEntry entry = liquidOf(engine, "cup", "LQ");
    // The item's matrix moves the box; the painter gets it back out.
    QVERIFY(testutil::fuzzyEqual(entry.rect, QRectF(QPointF(5, 45), QPointF(55, 105))));
    QCOMPARE(entry.transform, QMatrix(1, 0, 0, 1, -5, -5));

    VelSVGElement* point = engine->getObj("LQ", true);
    // Takes effect without another evaluation. The box is doubled from its unshifted corners, (0,
    // 40) and (50, 100), so this matrix replaces the earlier shift and is not combined with it.
    point->setParameters(QStringLiteral("GroupMatrix"), QMatrix(2, 0, 0, 2, 0, 0));
    entry = liquidOf(engine, "cup", "LQ");
    QVERIFY(testutil::fuzzyEqual(entry.rect, QRectF(QPointF(0, 80), QPointF(100, 200))));
    // A value that is no matrix, or not finite, changes nothing.
    point->setParameters(QStringLiteral("Matrix"), QStringLiteral("2,0,0,2,0,0"));
    point->setParameters(QStringLiteral("Matrix"), QMatrix(std::nan(""), 0, 0, 1, 0, 0));
    QVERIFY(testutil::fuzzyEqual(liquidOf(engine, "cup", "LQ").rect, entry.rect));
    // The matrices change the liquid's rectangle only; the point keeps its own coordinates.
    VEL_COMPARE_POINT(point->getParameters(QStringLiteral("Point")).toPointF(), QPointF(25, 40));
}

void tst_PointEditing::liquidEditorReadAgain()
{
    // A second editor without "liquidConnectRight" keeps the first one's map,
    // registers the point once more and replaces the bottom.
    auto t = makeItem(container(R"(special="liquid:cup" liquidBottom="low" liquidConnectRight="above_x35")")
                          .replace("</logic>", R"(<editor id="LQ" liquidConnectRight=""/></logic>)"));
    VelVectorium* engine = t->engine();
    QCOMPARE(engine->getComponent("cup")->getLiquidPoints().size(), 2);
    // The bottom is back at 100 because the second editor names none, while the right edge of 35
    // is still the first editor's.
    QVERIFY(testutil::fuzzyEqual(liquidOf(engine, "cup", "LQ").rect, QRectF(QPointF(0, 40), QPointF(35, 100))));
}

void tst_PointEditing::liquidToVisibleBuildsOnly()
{
    auto t = makeItem(container(R"(special="liquid:cup")") +
                      QStringLiteral(R"(<logic><define id="L2" type="point" method="null" para1="0" )"
                                     R"(para2="50"/><define id="L3" type="point" method="null" )"
                                     R"(para1="0" para2="60"/>)"
                                     R"(<build id="mug" process="M_c0 L_c1 L_c2"/>)"
                                     R"(<build id="jar" process="M_c0 L_c2"/>)"
                                     R"(<editor id="L2" special="liquid:mug"/>)"
                                     R"(<editor id="L3" special="liquid:jar"/></logic>)"));
    VelVectorium* engine = t->engine();
    // Hidden before the evaluation, yet the build still gets a liquid rectangle; being hidden
    // matters only when matrices are handed out below.
    engine->getComponent("jar")->setParameters(QStringLiteral("Visible"), false);
    engine->buildSVG();
    const QRectF jarBefore = liquidOf(engine, "jar", "L3").rect;
    QVERIFY(testutil::fuzzyEqual(jarBefore, QRectF(QPointF(0, 60), QPointF(50, 100))));

    // The data matrix reaches the visible builds' liquid points after the passed matrix.
    const QVariant none =
        engine->setParameters(QMatrix(2, 0, 0, 2, 0, 0), QStringLiteral("DataMatrix"), QMatrix(1, 0, 0, 1, 10, 0));
    QVERIFY(!none.isValid());
    // Scaling comes first, then the shift: (0, 40) becomes (0, 80) and then (10, 80), and (50,
    // 100) becomes (110, 200). In the other order the left edge would lie at 20.
    QVERIFY(testutil::fuzzyEqual(liquidOf(engine, "cup", "LQ").rect, QRectF(QPointF(10, 80), QPointF(110, 200))));
    QVERIFY(testutil::fuzzyEqual(liquidOf(engine, "mug", "L2").rect, QRectF(QPointF(10, 100), QPointF(110, 200))));
    // The hidden build is passed over, so its rectangle is the one from the evaluation.
    QVERIFY(testutil::fuzzyEqual(liquidOf(engine, "jar", "L3").rect, jarBefore));

    // "Matrix" is handed on as given; a value of another type does nothing.
    engine->setParameters(QMatrix(2, 0, 0, 2, 0, 0), QStringLiteral("Matrix"), QMatrix(1, 0, 0, 1, 0, 5));
    // Only the shift by 5 is seen: the scaling passed alongside is not applied, and nothing of the
    // earlier data matrix remains, since the new matrix starts again from the untransformed box.
    QVERIFY(testutil::fuzzyEqual(liquidOf(engine, "cup", "LQ").rect, QRectF(QPointF(0, 45), QPointF(50, 105))));
    engine->setParameters(QMatrix(), QStringLiteral("Matrix"), QPointF(1, 1));
    QVERIFY(testutil::fuzzyEqual(liquidOf(engine, "cup", "LQ").rect, QRectF(QPointF(0, 45), QPointF(50, 105))));
}

QTEST_MAIN(tst_PointEditing)
#include "tst_pointediting.moc"
