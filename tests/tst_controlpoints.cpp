// Control points: picking under the pointer, the coordinate chain, reading
// and writing them by name, drag steps with range undo, and replaying saved
// positions.

#include "testutil.h"

#include "VelSVGBuild.h"
#include "VelSVGDefineElement.h"

#include <QJsonArray>

namespace {

// An item whose data matrix a test can set, as creation and transforms do.
class MatrixItem : public VelDisciplineItem
{
public:
    using VelDisciplineItem::VelDisciplineItem;
    // Assigns the inherited member directly, so the new matrix counts from the next conversion
    // that reads it and nothing is rebuilt here. Tests call it after construction and before the
    // pick, read or drag they check.
    void setDataMatrix(const QMatrix& m) { dataMatrix = m; }
};

// Bundles a parsed template with the item built from it. Members are destroyed in reverse order of
// declaration, so the item goes first while the document it was built from still exists; keep the
// document declared above it.
struct Fixture
{
    QDomDocument document;
    std::unique_ptr<MatrixItem> item;

    // Wraps the given logic markup in a collection for type "T" and builds the item for that same
    // type. Both uses share one string, because the item is asked for by the name under which the
    // markup was filed.
    explicit Fixture(const QString& content)
    {
        const QString type = QStringLiteral("T");
        item = std::make_unique<MatrixItem>(testutil::parseCollection(testutil::collectionOf(type, content), document),
                                            type);
    }
    VelVectorium* engine() const { return item->getEngine(); }
    // The result is not checked, and pointOf and place dereference it at once, so tests may pass
    // these helpers only ids that the template defines.
    VelSVGElement* obj(const QString& id) const { return engine()->getObj(id, true); }
    QPointF pointOf(const QString& id) const { return obj(id)->getParameters(QStringLiteral("Point")).toPointF(); }
    // Writes template coordinates straight into the element and bypasses the engine. Dependents
    // keep their old values until something evaluates them again; replayNotApplied relies on that.
    void place(const QString& id, QPointF p) const { obj(id)->setParameters(QStringLiteral("Point"), p); }
};

// Three free control points.
const char* const threeCustom = R"(<logic><define id="DEP0" type="customizePoint"/>)"
                                R"(<define id="DEP1" type="customizePoint"/>)"
                                R"(<define id="DEP2" type="customizePoint"/>)"
                                R"(<editor id="DEP0"/><editor id="DEP1"/><editor id="DEP2"/></logic>)";

// DEP0 starts at (10, 0) and drags itself; its range is the length from A,
// which must not pass through zero. M follows as the middle of A and DEP0;
// the build outlines the triangle A, DEP0, T.
const char* const rangedDrag = R"(<logic><define id="A" type="point" method="null" para1="0" para2="0"/>)"
                               R"(<define id="T" type="point" method="null" para1="0" para2="20"/>)"
                               R"(<define id="DEP0" type="point" method="null" para1="10" para2="0"/>)"
                               R"(<define id="M" type="point" method="middle" para1="A" para2="DEP0"/>)"
                               R"(<define id="D" type="dis" method="twoPoint" para1="A" para2="DEP0"/>)"
                               R"(<build id="b" process="M_A L_DEP0 L_T"/>)"
                               R"(<editor id="DEP0" result="posTran_DEP0" bool="D"/></logic>)";

// Two self-dragging control points and a middle that follows a free point.
const char* const twoDraggable =
    R"(<logic><define id="DEP0" type="point" method="null" para1="1" para2="2"/>)"
    R"(<define id="DEP1" type="point" method="null" para1="3" para2="4"/>)"
    R"(<define id="C" type="customizePoint"/>)"
    R"(<define id="M" type="point" method="middle" para1="DEP0" para2="C"/>)"
    R"(<editor id="DEP0" result="posTran_DEP0"/><editor id="DEP1" result="posTran_DEP1"/></logic>)";

} // namespace

// Each test builds its own Fixture, so no position, flag or box count carries over from one test
// or data row to the next.
class tst_ControlPoints : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a table with its test purely by name: the slot with the "_data" suffix runs
    // first and its rows feed the slot without it. Renaming one means renaming the other.
    void pickDistance_data();
    void pickDistance();
    void pickOrderAndVisibility();
    void pickRefusedWhenLockedOrHidden();
    void readControlPoint();
    void writeControlPointIndex();
    void writeUnknownName();
    void nonFinitePositionsChangeNothing_data();
    void nonFinitePositionsChangeNothing();
    void dragStep_data();
    void dragStep();
    void unrecordedSideRejectsEveryDrag();
    void dragWithoutBoxAdjustment();
    void dragNamingNothing();
    void replayNotApplied();
    void replayPositions();
    void replayKeepsHeight_data();
    void replayKeepsHeight();
    void replayNonFinite();
};

// The table pins down the limit of the reach, the space it is measured in and the effect of a
// flip. A miss is expected as an empty name.
void tst_ControlPoints::pickDistance_data()
{
    QTest::addColumn<QMatrix>("data");
    QTest::addColumn<QMatrix>("passed");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QString>("expected");

    // DEP0 sits at (10, 20) in template coordinates.
    const QMatrix identity;
    // 25 - 10 = 15 exactly, so the limit itself counts as a hit; the next row goes just past it.
    QTest::newRow("15 units away is picked") << identity << identity << false << QPointF(25, 20) << "DEP0";
    QTest::newRow("15.01 units away is not") << identity << identity << false << QPointF(25.01, 20) << "";
    // The offsets are 9 and 12, and the root of 81 + 144 is 15. The reach is therefore a circle,
    // not a square or a sum of offsets.
    QTest::newRow("diagonal within reach") << identity << identity << false << QPointF(19, 32) << "DEP0";
    // (10, 20) -> data (15, 25) -> passed (30, 50): the reach is measured after both.
    QTest::newRow("data then passed matrix")
        << QMatrix(1, 0, 0, 1, 5, 5) << QMatrix(2, 0, 0, 2, 0, 0) << false << QPointF(45, 50) << "DEP0";
    // The point lands on (30, 50) and the pointer is 15.01 away. Had the factor 2 also been
    // applied to the reach, it would be 30 and this row would be a hit.
    QTest::newRow("reach is not scaled") << QMatrix(1, 0, 0, 1, 5, 5) << QMatrix(2, 0, 0, 2, 0, 0) << false
                                         << QPointF(45.01, 50) << "";
    // With a null box the flip is about (0, 0): the pointer is mirrored back first.
    QTest::newRow("flipped item") << identity << identity << true << QPointF(-25, 20) << "DEP0";
    // Mirrored about 0 the pointer becomes (-25, 20), which is 35 away from the point, although
    // unmirrored it would be just within reach.
    QTest::newRow("flipped item, unmirrored pointer") << identity << identity << true << QPointF(25, 20) << "";
}

void tst_ControlPoints::pickDistance()
{
    QFETCH(QMatrix, data);
    QFETCH(QMatrix, passed);
    QFETCH(bool, flip);
    QFETCH(QPointF, pointer);
    QFETCH(QString, expected);
    // The point appears twice: the define creates it and the editor entry lists it as a control
    // point.
    Fixture f(QStringLiteral(R"(<logic><define id="DEP0" type="customizePoint"/><editor id="DEP0"/></logic>)"));
    f.place(QStringLiteral("DEP0"), QPointF(10, 20));
    f.item->setDataMatrix(data);
    f.item->setFlip(flip, false);
    // The two matrices arrive by different routes: the data matrix is held by the item, while the
    // passed one is an argument of the single call.
    QCOMPARE(f.engine()->isPickAdjusters(passed, pointer), expected);
}

// Hides the points one after another to show that the search takes the first visible one within
// reach and goes on past hidden ones.
void tst_ControlPoints::pickOrderAndVisibility()
{
    Fixture f(QString::fromLatin1(threeCustom));
    f.place(QStringLiteral("DEP0"), QPointF(0, 0));
    f.place(QStringLiteral("DEP1"), QPointF(5, 0));
    f.place(QStringLiteral("DEP2"), QPointF(100, 100));
    // Both are within reach; the first listed wins over the nearer one.
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(5, 0)), QStringLiteral("DEP0"));
    // With DEP0 hidden, the pointer on its very spot falls through to DEP1, which is 5 away and so
    // within reach.
    f.obj(QStringLiteral("DEP0"))->setParameters(QStringLiteral("Visible"), false);
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(0, 0)), QStringLiteral("DEP1"));
    // DEP2 is now the only visible point. It lies about 141 away from the origin, so the next pick
    // finds nothing, while a pointer on DEP2 still finds it behind two hidden entries.
    f.obj(QStringLiteral("DEP1"))->setParameters(QStringLiteral("Visible"), false);
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(0, 0)), QString());
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(100, 100)), QStringLiteral("DEP2"));
    // Halfway between, DEP2 is about 71 away: a visible point alone is not enough.
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(50, 50)), QString());
}

// All three points start at (0, 0), so the first pick succeeds and proves that the later empty
// answers come from the item's state and not from the distance.
void tst_ControlPoints::pickRefusedWhenLockedOrHidden()
{
    Fixture f(QString::fromLatin1(threeCustom));
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(0, 0)), QStringLiteral("DEP0"));
    f.item->setLocked(true);
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(0, 0)), QString());
    // Unlocked again before the adjusters are hidden, so that the second refusal can only be due
    // to setShowAdjust.
    f.item->setLocked(false);
    f.item->setShowAdjust(false);
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(0, 0)), QString());
}

// Reading uses the same chain as picking: (10, 20) plus 5 gives (15, 25), and the passed scale by
// 2 gives (30, 50). In the other order the result would be (25, 45).
void tst_ControlPoints::readControlPoint()
{
    Fixture f(QString::fromLatin1(threeCustom));
    f.place(QStringLiteral("DEP1"), QPointF(10, 20));
    f.item->setDataMatrix(QMatrix(1, 0, 0, 1, 5, 5));
    const QVariant read = f.engine()->getParameters(QMatrix(2, 0, 0, 2, 0, 0), QStringLiteral("DEP1"));
    // The type is checked before the value because toPointF on a variant of another kind quietly
    // gives (0, 0).
    QCOMPARE(read.userType(), int(QMetaType::QPointF));
    VEL_COMPARE_POINT(read.toPointF(), QPointF(30, 50));
    // An unknown name yields an invalid variant, which a caller can tell apart from a point that
    // really lies at the origin.
    QVERIFY(!f.engine()->getParameters(QMatrix(), QStringLiteral("DEP9")).isValid());
}

// A write through the engine answers with the index of the control point. In this template the
// place in the editor list and the number in the name agree, so 2 fits both.
void tst_ControlPoints::writeControlPointIndex()
{
    Fixture f(QString::fromLatin1(threeCustom));
    // Taken after construction and compared as a difference, so box changes made while the item
    // was built do not matter.
    const int boxChanges = f.item->boxChangeCount();
    const QVariant k = f.engine()->setParameters(QMatrix(), QStringLiteral("DEP2"), QPointF(3, 4));
    QCOMPARE(k.userType(), int(QMetaType::Int));
    QCOMPARE(k.toInt(), 2);
    // A successful write also leaves this flag on the item, and the box changes once per write,
    // not once per point.
    QCOMPARE(f.item->getParameters(QStringLiteral("ResetSymbolIconsPosition")), QVariant(true));
    QCOMPARE(f.item->boxChangeCount(), boxChanges + 1);
}

// Covers a well-formed name that is not listed, a name differing only in case, and an unrelated
// one. The answer must be invalid and not a number, since 0 is the valid index of DEP0.
void tst_ControlPoints::writeUnknownName()
{
    Fixture f(QString::fromLatin1(threeCustom));
    const int boxChanges = f.item->boxChangeCount();
    QVERIFY(!f.engine()->setParameters(QMatrix(), QStringLiteral("DEP7"), QPointF(3, 4)).isValid());
    QVERIFY(!f.engine()->setParameters(QMatrix(), QStringLiteral("dep0"), QPointF(3, 4)).isValid());
    QVERIFY(!f.engine()->setParameters(QMatrix(), QStringLiteral("Other"), QPointF(3, 4)).isValid());
    // Invalid rather than false: the flag was never set at all, so a rejected name leaves no trace
    // on the item.
    QVERIFY(!f.item->getParameters(QStringLiteral("ResetSymbolIconsPosition")).isValid());
    QCOMPARE(f.item->boxChangeCount(), boxChanges);
}

// One bad coordinate is enough to reject the position, whichever of the two it is; the other one
// is finite in the first two rows.
void tst_ControlPoints::nonFinitePositionsChangeNothing_data()
{
    QTest::addColumn<QPointF>("position");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN x") << QPointF(std::nan(""), 4);
    QTest::newRow("infinite y") << QPointF(3, inf);
    QTest::newRow("negative infinity") << QPointF(-inf, -inf);
}

// Contrast with writeUnknownName: here the name is good and only the value is bad, so the index
// comes back although no write takes place.
void tst_ControlPoints::nonFinitePositionsChangeNothing()
{
    QFETCH(QPointF, position);
    Fixture f(QString::fromLatin1(threeCustom));
    // A place away from the origin, so that a reset to (0, 0) would show up as a change.
    f.place(QStringLiteral("DEP1"), QPointF(5, 6));
    const int boxChanges = f.item->boxChangeCount();
    // The name is a control point's: its index, and nothing moves.
    const QVariant result = f.engine()->setParameters(QMatrix(), QStringLiteral("DEP1"), position);
    QCOMPARE(result.userType(), int(QMetaType::Int));
    QCOMPARE(result.toInt(), 1);
    // The returned index is the same for a taken and a rejected step; lastDragTaken is what tells
    // them apart.
    QVERIFY(!f.engine()->lastDragTaken());
    QCOMPARE(f.engine()->getParameters(QMatrix(), QStringLiteral("DEP1")).toPointF(), QPointF(5, 6));
    QVERIFY(!f.item->getParameters(QStringLiteral("ResetSymbolIconsPosition")).isValid());
    QCOMPARE(f.item->boxChangeCount(), boxChanges);
}

// Each row is a single step from the start (10, 0). The expected column holds where the point ends
// up, which for an undone step is the start again.
void tst_ControlPoints::dragStep_data()
{
    QTest::addColumn<QPointF>("request");
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<QStringList>("refusal"); // the range entries that undid the step

    QTest::newRow("accepted") << QPointF(20, 0) << QPointF(20, 0) << QStringList();
    QTest::newRow("accepted off the axis") << QPointF(30, 5) << QPointF(30, 5) << QStringList();
    // At (-5, 0) the length from A would be 5, which is not zero, so testing the new length for
    // zero would not catch it. What matters is that the step from (10, 0) crossed A.
    QTest::newRow("length through zero: undone") << QPointF(-5, 0) << QPointF(10, 0) << QStringList{"D"};
}

// Compares the state after a drag with that of a second item put into the expected position
// without dragging, so the outline and boxes need no numbers written out in the table.
void tst_ControlPoints::dragStep()
{
    QFETCH(QPointF, request);
    QFETCH(QPointF, expected);
    QFETCH(QStringList, refusal);
    Fixture f(QString::fromLatin1(rangedDrag));
    // A box that fits neither outcome, so that the later comparison can only succeed if the drag
    // wrote the item's box anew.
    f.item->setBoundingBox(QRectF(1, 2, 3, 4), false);
    const int boxChanges = f.item->boxChangeCount();
    VelVectorium* engine = f.engine();

    // The index 0 comes back for undone steps as well; getRefusal names the range entries that
    // were not satisfied and is empty after an accepted step.
    QCOMPARE(engine->setParameters(QMatrix(), QStringLiteral("DEP0"), request), QVariant(0));
    QCOMPARE(engine->getRefusal(), refusal);
    VEL_COMPARE_POINT(f.pointOf("DEP0"), expected);
    // A lies at the origin, so the middle is half of DEP0. After an undone step this gives (5, 0),
    // which shows that dependents are restored along with the dragged point.
    VEL_COMPARE_POINT(f.pointOf("M"), expected / 2);
    // Outline, drawing box and item box are those of the final state: an
    // undone step leaves them as they were.
    Fixture reference(QString::fromLatin1(rangedDrag));
    // The point is set directly, which does not refresh the outline by itself, so the build has to
    // run before the rectangle and path are read.
    reference.obj("DEP0")->setParameters(QStringLiteral("Point"), expected);
    reference.engine()->buildSVG();
    const QRectF box = reference.engine()->getSvgRect();
    QVERIFY(testutil::fuzzyEqual(engine->getSvgRect(), box));
    QVERIFY(testutil::fuzzyEqual(engine->boundingRect(0), box));
    QCOMPARE(*engine->getBuilds().first()->getPath(), *reference.engine()->getBuilds().first()->getPath());
    QVERIFY(testutil::fuzzyEqual(f.item->getBoundingBox(), box));
    // An undone step counts as one change too, because the item's box still has to move from the
    // preset rectangle to that of the outline.
    QCOMPARE(f.item->boxChangeCount(), boxChanges + 1);
    VEL_COMPARE_POINT(engine->getParameters(QMatrix(), QStringLiteral("DEP0")).toPointF(), expected);
}

void tst_ControlPoints::unrecordedSideRejectsEveryDrag()
{
    // A "vertDis" in the range list whose side was never recorded is never
    // satisfied, so every step is taken back.
    Fixture f(QString::fromLatin1(rangedDrag)
                  .replace("<editor", R"(<define id="L" type="line" method="lineWithTwoPt" para1="A" )"
                                      R"(para2="T"/><define id="S" type="dis" method="vertDis" )"
                                      R"(para1="DEP0" para2="L"/><editor)")
                  .replace(R"(bool="D")", R"(bool="D,S")"));
    // The first two steps are accepted when D is the only range entry, and the third moves just
    // one unit. As each is taken back, each pass of the loop starts again from (10, 0).
    for (const QPointF& p : {QPointF(20, 0), QPointF(30, 5), QPointF(10, 1)}) {
        f.engine()->setParameters(QMatrix(), QStringLiteral("DEP0"), p);
        VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(10, 0));
        VEL_COMPARE_POINT(f.pointOf("M"), QPointF(5, 0));
        // D is satisfied by these steps and is not listed: the refusal holds only the entries that
        // failed.
        QCOMPARE(f.engine()->getRefusal(), QStringList{"S"});
    }
}

// This way of dragging moves the point, its dependents and the outline, but leaves the item's box
// and its change count alone.
void tst_ControlPoints::dragWithoutBoxAdjustment()
{
    Fixture f(QString::fromLatin1(rangedDrag));
    f.item->setDataMatrix(QMatrix(1, 0, 0, 1, 100, 0));
    f.item->setBoundingBox(QRectF(1, 2, 3, 4), false);
    const int boxChanges = f.item->boxChangeCount();
    // (20, 0) in the template is (120, 0) for the item and (240, 0) after a scale by 2.
    f.engine()->editProcessWithoutAdjustItemMatrix(QMatrix(2, 0, 0, 2, 0, 0), QStringLiteral("DEP0"), QPointF(240, 0));
    VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(20, 0));
    VEL_COMPARE_POINT(f.pointOf("M"), QPointF(10, 0));
    // The outline was rebuilt: its right edge follows DEP0 from 10 to 20, even though the item's
    // own box below stays at the preset values.
    QVERIFY(testutil::fuzzyEqual(f.engine()->getSvgRect().right(), 20));
    QCOMPARE(f.item->getBoundingBox(), QRectF(1, 2, 3, 4));
    QCOMPARE(f.item->boxChangeCount(), boxChanges);
    // Reading through the same passed matrix returns the pointer position that was written: 20 +
    // 100 = 120, times 2 is 240. A drag and a later read must use the same matrices for this to
    // hold.
    VEL_COMPARE_POINT(f.engine()->getParameters(QMatrix(2, 0, 0, 2, 0, 0), QStringLiteral("DEP0")).toPointF(),
                      QPointF(240, 0));

    // A singular matrix has no way back into the template: nothing moves.
    f.engine()->editProcessWithoutAdjustItemMatrix(QMatrix(0, 0, 0, 0, 0, 0), QStringLiteral("DEP0"), QPointF(0, 0));
    VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(20, 0));
    // The matrix is fine this time and the position is not; the point keeps the place from the
    // accepted drag above.
    f.engine()->editProcessWithoutAdjustItemMatrix(QMatrix(), QStringLiteral("DEP0"), QPointF(std::nan(""), 0));
    VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(20, 0));
}

// "DEP5" names nothing at all, while "b" is a real id in the template but belongs to a build, not
// to a control point. Neither may move DEP0 or alter the outline's rectangle.
void tst_ControlPoints::dragNamingNothing()
{
    Fixture f(QString::fromLatin1(rangedDrag));
    const QRectF box = f.engine()->getSvgRect();
    f.engine()->editProcessWithoutAdjustItemMatrix(QMatrix(), QStringLiteral("DEP5"), QPointF(50, 50));
    f.engine()->editProcessWithoutAdjustItemMatrix(QMatrix(), QStringLiteral("b"), QPointF(50, 50));
    VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(10, 0));
    QCOMPARE(f.engine()->getSvgRect(), box);
}

// With the last argument false the saved positions are neither written nor listed, but the call
// still brings dependents up to date.
void tst_ControlPoints::replayNotApplied()
{
    Fixture f(QString::fromLatin1(twoDraggable));
    f.place(QStringLiteral("C"), QPointF(9, 8));
    // C has moved already, yet M still holds the middle of (1, 2) and the old C at (0, 0). This
    // proves that the later change to (5, 5) comes from the replay call.
    VEL_COMPARE_POINT(f.pointOf("M"), QPointF(0.5, 1));
    // Positions are stored flat, as x and y in turn, so four numbers stand for two points.
    QJsonArray positions{50, 60, 70, 80};
    QVector<QPointF> points;
    f.engine()->initControlPoints(positions, 0, 0, points, false);
    QVERIFY(points.isEmpty());
    VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(1, 2));
    VEL_COMPARE_POINT(f.pointOf("DEP1"), QPointF(3, 4));
    // Every definition was evaluated again all the same.
    VEL_COMPARE_POINT(f.pointOf("M"), QPointF(5, 5));
}

// Pairs go to the control points in list order after the offsets are subtracted: (15 - 5, 25 - 10)
// puts DEP0 at (10, 15).
void tst_ControlPoints::replayPositions()
{
    Fixture f(QString::fromLatin1(twoDraggable));
    f.place(QStringLiteral("C"), QPointF(1, 2));
    QJsonArray positions{15, 25, 35, 45, 55, 65};
    // The entry already present has to survive, since results are appended and the list is not
    // cleared by the call.
    QVector<QPointF> points{QPointF(-1, -1)};
    f.engine()->initControlPoints(positions, 5, 10, points, true);
    // Three pairs meet two control points. The surplus pair moves nothing but is still listed, so
    // the list can be longer than the number of control points.
    QCOMPARE(points, (QVector<QPointF>{{-1, -1}, {10, 15}, {30, 35}, {50, 55}}));
    VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(10, 15));
    VEL_COMPARE_POINT(f.pointOf("DEP1"), QPointF(30, 35));
    // Dependents are evaluated after the points are written: ((10 + 1) / 2, (15 + 2) / 2).
    VEL_COMPARE_POINT(f.pointOf("M"), QPointF(5.5, 8.5));

    // An odd count: the last position has no y and reads it as 0; entries
    // that are no numbers read as 0 too.
    QJsonArray odd{QStringLiteral("x"), 7, 9};
    // Cleared by hand because a further call would append to the earlier results.
    points.clear();
    f.engine()->initControlPoints(odd, 0, 0, points, true);
    QCOMPARE(points, (QVector<QPointF>{{0, 7}, {9, 0}}));
    VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(0, 7));
    VEL_COMPARE_POINT(f.pointOf("DEP1"), QPointF(9, 0));
}

// A saved y within 1 of 10000, measured after the offset, means that the point keeps the y it has,
// here 2 from the template. For example 10005 - 5 = 10000 keeps it, while 10000 - 5 = 9995 is
// taken as a real height.
void tst_ControlPoints::replayKeepsHeight_data()
{
    QTest::addColumn<double>("savedY");
    // Column, row value and QFETCH must agree on the exact type, which is why the offsets carry an
    // "f" suffix and the heights a decimal point.
    QTest::addColumn<float>("dy");
    QTest::addColumn<double>("expectedY");

    QTest::newRow("10000 keeps the height") << 10000.0 << 0.0f << 2.0;
    QTest::newRow("one above, inclusive") << 10001.0 << 0.0f << 2.0;
    QTest::newRow("one below, inclusive") << 9999.0 << 0.0f << 2.0;
    QTest::newRow("after the offset") << 10005.0 << 5.0f << 2.0;
    QTest::newRow("further off moves") << 10001.5 << 0.0f << 10001.5;
    QTest::newRow("offset takes it out of reach") << 10000.0 << 5.0f << 9995.0;
}

void tst_ControlPoints::replayKeepsHeight()
{
    QFETCH(double, savedY);
    QFETCH(float, dy);
    QFETCH(double, expectedY);
    Fixture f(QString::fromLatin1(twoDraggable));
    QJsonArray positions{40, savedY};
    QVector<QPointF> points;
    f.engine()->initControlPoints(positions, 0, dy, points, true);
    // Only the height is held back: x moves to 40 in each row.
    VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(40, expectedY));
    // The list holds the position as saved, less the offsets.
    QCOMPARE(points, QVector<QPointF>{QPointF(40, savedY - dy)});
}

// A pair with one non-finite part is skipped as a whole, so DEP0 does not take the 5 either, and
// the following pair still reaches its own control point.
void tst_ControlPoints::replayNonFinite()
{
    Fixture f(QString::fromLatin1(twoDraggable));
    const double inf = std::numeric_limits<double>::infinity();
    QJsonArray positions{std::nan(""), 5, 6, 7};
    QVector<QPointF> points;
    f.engine()->initControlPoints(positions, 0, 0, points, true);
    VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(1, 2));
    VEL_COMPARE_POINT(f.pointOf("DEP1"), QPointF(6, 7));
    // The skipped pair still gets an entry, holding the point's current position, so the list
    // stays in step with the control points and contains no NaN.
    QCOMPARE(points, (QVector<QPointF>{{1, 2}, {6, 7}}));

    QJsonArray finite{20, 30};
    points.clear();
    // The saved numbers are finite here, but subtracting an infinite offset leaves no usable x,
    // and the outcome is the same as for a bad saved value.
    f.engine()->initControlPoints(finite, inf, 0, points, true);
    VEL_COMPARE_POINT(f.pointOf("DEP0"), QPointF(1, 2));
    QCOMPARE(points, QVector<QPointF>{QPointF(1, 2)});
}

// Generates main for this one class. Because the class with Q_OBJECT lives in a source file, its
// generated moc code has to be included below it.
QTEST_MAIN(tst_ControlPoints)
#include "tst_controlpoints.moc"
