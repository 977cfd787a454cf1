// The discipline item on its own: construction and copies, box, picking,
// parameters and properties, creation by gesture and directly, transforms.

#include "testutil.h"

#include "IVelModule.h"
#include "VelDecoration.h"
#include "VelGeometry.h"
#include "VelSVGElement.h"
#include "VelTransformCode.h"

#include <QGraphicsScene>
#include <QJsonObject>

#include <cmath>

using testutil::fuzzyEqual;
using testutil::makeItem;
using testutil::TestItem;

namespace {

// A 40 x 20 rectangle.
const QString rectTemplate = QStringLiteral(
    R"(<rect id="r" x="0" y="0" width="40" height="20"/><logic><build id="b" process="SAME_r"/></logic>)");

// A 40 x 20 outline with two control points: DEP0 at the bottom-right
// corner drags that corner, DEP1 at the middle of the left edge never moves.
const QString boxTemplate = QStringLiteral(R"(<path id="body" d="M0,0L40,0L40,20L0,20Z"/>
<logic>
  <define id="DEP0" type="point" method="oneOf" para1="body:2"/>
  <define id="DEP1" type="point" method="null" para1="0" para2="10"/>
  <build id="outline" process="SAME_body"/>
  <editor id="DEP0" result="posTran_DEP0"/>
  <editor id="DEP1"/>
</logic>)");

// Reads the point straight from the engine's object, in the drawing's own coordinates, without the
// graphics-item matrix that the item's getParameters applies. With a matrix that shifts by 100 in
// x, the item reports (150, 30) where this returns (50, 30). The name must be defined in the
// template, since the result of getObj is used at once.
QPointF controlPoint(VelDisciplineItem* item, const QString& name)
{
    return item->getEngine()->getObj(name, true)->getParameters(QStringLiteral("Point")).toPointF();
}

// All six entries count: one NaN or infinity in any of them spoils every point that depends on it.
bool finiteMatrix(const QMatrix& m)
{
    return std::isfinite(m.m11()) && std::isfinite(m.m12()) && std::isfinite(m.m21()) && std::isfinite(m.m22()) &&
           std::isfinite(m.dx()) && std::isfinite(m.dy());
}

// Compares entry by entry with a tolerance, because the same turn reached by different sequences
// of rotations and shifts can differ in the last bits.
bool fuzzyMatrix(const QMatrix& a, const QMatrix& b)
{
    return fuzzyEqual(a.m11(), b.m11()) && fuzzyEqual(a.m12(), b.m12()) && fuzzyEqual(a.m21(), b.m21()) &&
           fuzzyEqual(a.m22(), b.m22()) && fuzzyEqual(a.dx(), b.dx()) && fuzzyEqual(a.dy(), b.dy());
}

// Keeps order and duplicates, so comparing two of these lists also compares the order in which the
// properties are offered.
QStringList propertyIds(const QVector<VelEditProperty>& list)
{
    QStringList ids;
    for (const VelEditProperty& p : list)
        ids << p.id;
    return ids;
}

} // namespace

// A class of that name turns its graphics-item matrix after every drag.
class VelChemistryItem : public VelDisciplineItem
{
    Q_OBJECT

public:
    using VelDisciplineItem::VelDisciplineItem;
};

// Qt Test runs the private slots in the order they are declared and calls a test once for each row
// of the slot with the same name plus "_data". There are no shared fields: each test builds its
// own item, so none depends on what another left behind.
class tst_Item : public QObject
{
    Q_OBJECT

private slots:
    void newItemDefaults();
    void metaCast_data();
    void metaCast();
    void interfaceCasts();
    void boundingRectMargins_data();
    void boundingRectMargins();
    void decorationJoinsBox();
    void pickAdjusters_data();
    void pickAdjusters();
    void pickByPointAndPath();
    void setEditalbe();
    void dragControlPoint();
    void nonFiniteDragStoresNothing_data();
    void nonFiniteDragStoresNothing();
    void chemistryDragTurns();
    void cloneShapeAndColours_data();
    void cloneShapeAndColours();
    void cloneCopiesState();
    void showNameIgnoresCase_data();
    void showNameIgnoresCase();
    void matrixParameter_data();
    void matrixParameter();
    void groupInitPoints();
    void getProperty_data();
    void getProperty();
    void creationSizes_data();
    void creationSizes();
    void tapGetsTypeFactor();
    void degenerateCreation_data();
    void degenerateCreation();
    void directCreateItem_data();
    void directCreateItem();
    void getSupportTransform();
    void translate_data();
    void translate();
    void rotate();
    void scaleAndDefaultSize();
    void setTransformInfo();
    void refusedTransforms_data();
    void refusedTransforms();
    void positionFoldsIntoPlacement_data();
    void positionFoldsIntoPlacement();
};

// Reads the values before any setter has run. cloneCopiesState depends on several of them, because
// it sets the opposite value to tell a copied state from a fresh one.
void tst_Item::newItemDefaults()
{
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    QVERIFY(item->isShowAdjust());
    QCOMPARE(item->getParameters(QStringLiteral("needFill")), QVariant(true));
    QCOMPARE(item->getParameters(QStringLiteral("bFlatLine")), QVariant(false));
    QCOMPARE(item->getParameters(QStringLiteral("showName")).toString(), QStringLiteral("ID_ITEM_DISCIPLINE"));
    QCOMPARE(item->getParameters(QStringLiteral("isSelectionInflate")), QVariant(false));
    QCOMPARE(item->getParameters(QStringLiteral("State")).toInt(), 0);
    QCOMPARE(item->getMinSize(), QSize(1, 1));
    QVERIFY(item->getColorTable().isEmpty());
    QVERIFY(item->getScaleEqual());
    QVERIFY(item->isEditable());
    QVERIFY(!item->isCovered());
}

// The names mix plain class names with interface identifiers. The last row asks for the item
// interface with the suffix 2.0 and must get null, so the version is part of the match and not
// just the name before it.
void tst_Item::metaCast_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("answers");
    QTest::newRow("own class") << QByteArray("VelDisciplineItem") << true;
    QTest::newRow("item interface") << QByteArray(IVelPrimitiveItem_iid) << true;
    QTest::newRow("cover layer interface") << QByteArray(IVelCoverLayer_iid) << true;
    QTest::newRow("framework base") << QByteArray("Plinth::VelPrimitiveItem") << true;
    QTest::newRow("graphics object") << QByteArray("QGraphicsObject") << true;
    QTest::newRow("module interface") << QByteArray(IVelModule_iid) << false;
    QTest::newRow("other version") << QByteArray("com.vel.Tavola.IVelPrimitiveItem/2.0") << false;
}

// Only whether the answer is null is checked here; interfaceCasts checks that the pointers are the
// right ones.
void tst_Item::metaCast()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, answers);
    auto t = makeItem(rectTemplate);
    QCOMPARE(t->item->qt_metacast(name.constData()) != nullptr, answers);
}

// Under multiple inheritance an interface lies at a different address from the QObject. The casts
// start from a plain QObject pointer, so they are resolved at run time, and their results must
// equal the addresses that static_cast computes. A metacast that returned the unadjusted object
// pointer would pass metaCast but fail here.
void tst_Item::interfaceCasts()
{
    auto t = makeItem(rectTemplate);
    QObject* object = t->item.get();
    QCOMPARE(qobject_cast<IVelPrimitiveItem*>(object), static_cast<IVelPrimitiveItem*>(t->item.get()));
    QCOMPARE(qobject_cast<IVelCoverLayer*>(object), static_cast<IVelCoverLayer*>(t->item.get()));
    QCOMPARE(qobject_cast<VelDisciplineItem*>(object), t->item.get());
    QCOMPARE(qobject_cast<IVelPrimitiveItem*>(object)->getObject(), object);
    QVERIFY(!qobject_cast<IVelModule*>(object));
}

// The margin is the larger of 10 and half the border width: 4 gives max(10, 2) = 10, 30 gives
// max(10, 15) = 15, and 20 is the point where both are equal.
void tst_Item::boundingRectMargins_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<qreal>("margin");
    QTest::newRow("width 4: control-point size") << 4.0f << qreal(10);
    QTest::newRow("width 20: half equals the size") << 20.0f << qreal(10);
    QTest::newRow("width 30: half the width") << 30.0f << qreal(15);
    QTest::newRow("width 0") << 0.0f << qreal(10);
}

void tst_Item::boundingRectMargins()
{
    QFETCH(float, width);
    QFETCH(qreal, margin);
    auto t = makeItem(rectTemplate);
    t->item->setBorderWidth(width);
    // The drawing's own rectangle stays 40 x 20 whatever the border width; only boundingRect grows
    // by the margin.
    const QRectF drawing = t->item->getItemRect();
    QCOMPARE(drawing, QRectF(0, 0, 40, 20));
    QCOMPARE(t->item->boundingRect(), drawing.adjusted(-margin, -margin, margin, margin));
    // Probes half a unit to either side of the left edge, at mid-height. With margin 10 that is x
    // = -9.5 inside and x = -10.5 outside.
    QVERIFY(t->item->contains(QPointF(-margin + 0.5, 10)));
    QVERIFY(!t->item->contains(QPointF(-margin - 0.5, 10)));
}

// The result is the union of two boxes: the drawing with its margin, from (-10, -10) to (50, 30),
// and the decoration, from (100, 0) to (108, 8). That spans x from -10 to 108, which is 118 wide.
// The decoration gets no margin of its own, or the right edge would lie further out.
void tst_Item::decorationJoinsBox()
{
    auto t = makeItem(rectTemplate);
    t->item->setDecoration(Plinth::VelDecoration({QRectF(100, 0, 8, 8)}));
    QCOMPARE(t->item->boundingRect(), QRectF(-10, -10, 118, 40));
}

// Covers all four combinations of the two flags; only an editable, uncovered item offers its
// control point.
void tst_Item::pickAdjusters_data()
{
    QTest::addColumn<bool>("covered");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("editable, uncovered") << false << true << "DEP0";
    QTest::newRow("covered") << true << true << "";
    QTest::newRow("not editable") << false << false << "";
    QTest::newRow("covered and not editable") << true << false << "";
}

void tst_Item::pickAdjusters()
{
    QFETCH(bool, covered);
    QFETCH(bool, editable);
    QFETCH(QString, expected);
    auto t = makeItem(boxTemplate);
    t->item->setCovered(covered);
    t->item->setEditalbe(editable);
    // The item's own editability decides, not the markers' visibility.
    for (VelSVGElement* editor : t->engine()->getEditors())
        editor->setParameters(QStringLiteral("Visible"), true);
    // DEP0 follows point 2 of the path, counted from zero, which is the corner (40, 20). The
    // position is therefore an exact hit in each row, and a missing name can only come from the
    // flags.
    QCOMPARE(t->item->isPickAdjusters(QPointF(40, 20)), expected);
}

void tst_Item::pickByPointAndPath()
{
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    const QMap<QString, QVariant> none;
    QVERIFY(item->isPickByPoint(QPointF(20, 10), none));
    QVERIFY(item->isPickByPoint(QPointF(45, 25), none)); // within the marker margin
    QVERIFY(!item->isPickByPoint(QPointF(60, 10), none));

    // Turned by 90 degrees about the box centre, the box stands upright.
    item->setParameters(QStringLiteral("Matrix"), QVariant::fromValue(VelGeometry::rotationAbout(90, {20, 10})));
    // With its margin of 10 the box spans x -10 to 50 and y -10 to 30. Turned by 90 degrees about
    // (20, 10) it spans x 0 to 40 and y -20 to 40. Each of the two points would get the opposite
    // answer without the turn, so the pair shows that picking goes through the graphics-item
    // matrix.
    QVERIFY(item->isPickByPoint(QPointF(20, -15), none));
    QVERIFY(!item->isPickByPoint(QPointF(45, 10), none));

    // Covers (5, 5) to (15, 15) of the drawing.
    QPainterPath lasso;
    lasso.addRect(15, -5, 10, 10);
    QVERIFY(item->isPickByPath(lasso, none));
    QPainterPath away;
    away.addRect(100, 100, 10, 10);
    QVERIFY(!item->isPickByPath(away, none));
}

// The item's flag and the "Visible" parameter of its editors have to change together, in both
// directions.
void tst_Item::setEditalbe()
{
    auto t = makeItem(boxTemplate);
    const QVector<VelSVGElement*>& editors = t->engine()->getEditors();
    QCOMPARE(editors.size(), 2);
    // A new item is editable, so starting with false makes the first pass a real change; the third
    // pass checks that switching on can be undone.
    for (bool editable : {false, true, false}) {
        t->item->setEditalbe(editable);
        QCOMPARE(t->item->isEditable(), editable);
        for (VelSVGElement* editor : editors)
            QCOMPARE(editor->getParameters(QStringLiteral("Visible")).toBool(), editable);
    }
}

void tst_Item::dragControlPoint()
{
    auto t = makeItem(boxTemplate);
    VelDisciplineItem* item = t->item.get();
    item->directCreateItem({});
    // Shifts only the graphics-item matrix by 100 in x. The corner stays at (40, 20) in the
    // drawing but is reported as (140, 20).
    item->setParameters(QStringLiteral("Matrix"), QVariant::fromValue(QMatrix(1, 0, 0, 1, 100, 0)));
    VEL_COMPARE_POINT(item->getParameters(QStringLiteral("DEP0")).toPointF(), QPointF(140, 20));

    // Positions are in the coordinates of the graphics-item matrix.
    QCOMPARE(item->setParameters(QStringLiteral("DEP0"), QPointF(150, 30)), QVariant(0));
    // The drag target (150, 30) is mapped back through the matrix, 150 - 100 = 50, before the
    // engine stores it. The call itself returned 0, the index of DEP0 among the editors.
    VEL_COMPARE_POINT(controlPoint(item, QStringLiteral("DEP0")), QPointF(50, 30));
    VEL_COMPARE_POINT(item->getParameters(QStringLiteral("DEP0")).toPointF(), QPointF(150, 30));
    // The outline is built from the dragged path, so the box must be refreshed as part of the
    // drag: the corner at (50, 30) makes it 50 x 30.
    QCOMPARE(item->getBoundingBox(), QRectF(0, 0, 50, 30));
    // A drag that was carried out leaves this flag behind; nonFiniteDragStoresNothing checks that
    // a refused one does not.
    QCOMPARE(item->getParameters(QStringLiteral("ResetSymbolIconsPosition")), QVariant(true));
    // A name that is neither a parameter nor a control point yields an invalid QVariant rather
    // than a default point.
    QVERIFY(!item->getParameters(QStringLiteral("DEP9")).isValid());
}

// Each coordinate is bad on its own in some row, so a check of x alone or y alone would not pass.
void tst_Item::nonFiniteDragStoresNothing_data()
{
    QTest::addColumn<QPointF>("position");
    const double nan = qQNaN();
    const double inf = qInf();
    QTest::newRow("NaN x") << QPointF(nan, 5);
    QTest::newRow("NaN y") << QPointF(5, nan);
    QTest::newRow("infinite x") << QPointF(inf, 5);
    QTest::newRow("negative infinity") << QPointF(-inf, -inf);
}

// A control point's name with a position that has no answer: the control
// point's index, nothing moves, and the framework's table keeps nothing.
void tst_Item::nonFiniteDragStoresNothing()
{
    QFETCH(QPointF, position);
    auto t = makeItem(boxTemplate);
    VelDisciplineItem* item = t->item.get();
    const QRectF box = item->getBoundingBox();
    // The name is still recognised, hence the answer 1, the index of DEP1, even though the
    // position is refused.
    QCOMPARE(item->setParameters(QStringLiteral("DEP1"), position), QVariant(1));
    VEL_COMPARE_POINT(item->getParameters(QStringLiteral("DEP1")).toPointF(), QPointF(0, 10));
    // The qualified call bypasses the item's override and looks into the base class's own table.
    // If the refused value had fallen through to the generic storage, it would show up here while
    // the item's own answer still looked right.
    QVERIFY(!item->Plinth::VelPrimitiveItemImpl::getParameters(QStringLiteral("DEP1")).isValid());
    QVERIFY(!item->getParameters(QStringLiteral("ResetSymbolIconsPosition")).isValid());
    QCOMPARE(item->getBoundingBox(), box);
}

// Built by hand instead of with makeItem, because the behaviour depends on the class of the item
// and not on the type name "T".
void tst_Item::chemistryDragTurns()
{
    QDomDocument document;
    const QDomElement collection =
        testutil::parseCollection(testutil::collectionOf(QStringLiteral("T"), boxTemplate), document);
    VelChemistryItem item(collection, QStringLiteral("T"));
    item.directCreateItem({});
    item.rotate(QPointF(20, 10), 90);
    // Resets the graphics-item matrix but not the angle stored by rotate. The next drag position
    // is then read directly in drawing coordinates, and a matrix that is turned afterwards can
    // only have been rebuilt by the drag.
    item.setParameters(QStringLiteral("Matrix"), QVariant::fromValue(QMatrix()));
    item.setParameters(QStringLiteral("DEP0"), QPointF(50, 30));
    QCOMPARE(item.getBoundingBox(), QRectF(0, 0, 50, 30));
    // The turn is taken about the centre of the new 50 x 30 box, (25, 15), not about the old
    // centre (20, 10).
    QVERIFY(fuzzyMatrix(item.matrix(), VelGeometry::rotationAbout(90, QPointF(25, 15))));
}

// A copy of an ordinary type inherits the dragged corner (55, 32); the two named types start again
// with the template's corner (40, 20).
void tst_Item::cloneShapeAndColours_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QPointF>("expectedCorner");
    QTest::newRow("ordinary type takes the shape") << "T" << QPointF(55, 32);
    QTest::newRow("VelPhysicsLi starts from the template") << "VelPhysicsLi" << QPointF(40, 20);
    QTest::newRow("VelPhysicsAotoujing starts from the template") << "VelPhysicsAotoujing" << QPointF(40, 20);
}

void tst_Item::cloneShapeAndColours()
{
    QFETCH(QString, type);
    QFETCH(QPointF, expectedCorner);
    auto t = makeItem(boxTemplate, type);
    VelDisciplineItem* item = t->item.get();
    // The saved colour lists alpha first, then red, green and blue, so "255,255,0,0" is opaque
    // red.
    QJsonObject saved{{QStringLiteral("ArtObj_Color0"), QStringLiteral("255,255,0,0")}};
    item->fromJSONObj(saved);
    QCOMPARE(item->getColorInfo(QStringLiteral("draw"), QStringLiteral("ArtObj_Color0")), QColor(255, 0, 0));

    // No matrix has been set, so the drag position and the drawing's coordinates are the same
    // here.
    item->setParameters(QStringLiteral("DEP0"), QPointF(55, 32));
    VEL_COMPARE_POINT(controlPoint(item, QStringLiteral("DEP0")), QPointF(55, 32));

    // clone() hands over a raw interface pointer that the caller has to delete. The cast to the
    // concrete class goes through getObject(), since qobject_cast needs a QObject.
    std::unique_ptr<IVelPrimitiveItem> copy(item->clone());
    auto* clone = qobject_cast<VelDisciplineItem*>(copy->getObject());
    QVERIFY(clone);
    VEL_COMPARE_POINT(controlPoint(clone, QStringLiteral("DEP0")), expectedCorner);
    VEL_COMPARE_POINT(clone->getItemRect().bottomRight(), expectedCorner);
    // Colours are not part of a copy: its table is empty, and the same key falls back to the
    // default (0, 127, 255), although the source answers red.
    QVERIFY(clone->getColorTable().isEmpty());
    QCOMPARE(clone->getColorInfo(QStringLiteral("draw"), QStringLiteral("ArtObj_Color0")), QColor(0, 127, 255));
    // Each item needs an engine of its own; with a shared one, dragging a control point of the
    // copy would reshape the source.
    QVERIFY(clone->getEngine() != item->getEngine());
}

// Every setting gets a value different from the default, so the copy can only match it by taking
// it over. "showName" and "State" are the exceptions: the copy starts with their defaults again.
void tst_Item::cloneCopiesState()
{
    auto t = makeItem(boxTemplate);
    VelDisciplineItem* item = t->item.get();
    item->setParameters(QStringLiteral("needFill"), false);
    item->setParameters(QStringLiteral("bFlatLine"), true);
    item->setParameters(QStringLiteral("ShowAdjust"), false);
    item->setParameters(QStringLiteral("showName"), QStringLiteral("other"));
    item->setParameters(QStringLiteral("State"), 1);
    item->setEditalbe(false);
    // The move goes into the data matrix and the turn into the graphics-item matrix, so both
    // differ from identity and both have to be copied.
    item->translate(30, 5);
    item->rotate(item->getBoundingBox().center(), 30);

    std::unique_ptr<IVelPrimitiveItem> copy(item->clone());
    auto* clone = qobject_cast<VelDisciplineItem*>(copy->getObject());
    QVERIFY(clone);
    QCOMPARE(clone->getParameters(QStringLiteral("needFill")), QVariant(false));
    QCOMPARE(clone->getParameters(QStringLiteral("bFlatLine")), QVariant(true));
    QVERIFY(!clone->isShowAdjust());
    QCOMPARE(clone->getParameters(QStringLiteral("showName")).toString(), QStringLiteral("ID_ITEM_DISCIPLINE"));
    QCOMPARE(clone->getState(), 0);
    QVERIFY(!clone->isEditable());
    // The flag alone is not enough: the copy has its own editors, and their visibility has to be
    // brought in line with it.
    for (VelSVGElement* editor : clone->getEngine()->getEditors())
        QVERIFY(!editor->getParameters(QStringLiteral("Visible")).toBool());
    QVERIFY(fuzzyMatrix(clone->matrix(), item->matrix()));
    QVERIFY(fuzzyMatrix(clone->getDataMatirx(), item->getDataMatirx()));
    QVERIFY(fuzzyEqual(clone->getBoundingBox(), item->getItemRect()));
}

void tst_Item::showNameIgnoresCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as written") << "showName";
    QTest::newRow("capitals") << "SHOWNAME";
    QTest::newRow("title case") << "ShowName";
}

// Writes with the row's spelling and reads with all lower case, so setter and getter must ignore
// case in the same way and reach the same entry.
void tst_Item::showNameIgnoresCase()
{
    QFETCH(QString, name);
    auto t = makeItem(rectTemplate);
    QCOMPARE(t->item->getParameters(name).toString(), QStringLiteral("ID_ITEM_DISCIPLINE"));
    t->item->setParameters(name, QStringLiteral("Beaker"));
    QCOMPARE(t->item->getParameters(QStringLiteral("showname")).toString(), QStringLiteral("Beaker"));
}

// A refused value leaves the identity matrix of a new item in place. The text row would be a shift
// by (5, 5) if it were parsed, so identity shows that strings are not read as matrices.
void tst_Item::matrixParameter_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QMatrix>("expected");
    const QMatrix turn = VelGeometry::rotationAbout(30, {20, 10});
    QTest::newRow("rotation") << QVariant::fromValue(turn) << turn;
    QTest::newRow("not a matrix") << QVariant(QStringLiteral("1,0,0,1,5,5")) << QMatrix();
    QTest::newRow("transform is not a matrix") << QVariant::fromValue(QTransform().rotate(30)) << QMatrix();
    QTest::newRow("NaN entry") << QVariant::fromValue(QMatrix(qQNaN(), 0, 0, 1, 0, 0)) << QMatrix();
}

void tst_Item::matrixParameter()
{
    QFETCH(QVariant, value);
    QFETCH(QMatrix, expected);
    auto t = makeItem(rectTemplate);
    t->item->setParameters(QStringLiteral("Matrix"), value);
    QVERIFY(fuzzyMatrix(t->item->matrix(), expected));
    // The parameter reaches the graphics-item matrix only; the placement in the data matrix must
    // not change with it.
    QVERIFY(t->item->getDataMatirx().isIdentity());
}

// The polygon holds the four corners of the bounding box including the margin of 10, starting at
// the top left and without repeating the first point. It comes back mapped by the graphics-item
// matrix: with the shift by 100, (-10, -10) becomes (90, -10).
void tst_Item::groupInitPoints()
{
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    const QPolygonF plain = item->getParameters(QStringLiteral("GroupInitPoints")).value<QPolygonF>();
    QCOMPARE(plain, QPolygonF(QVector<QPointF>{{-10, -10}, {50, -10}, {50, 30}, {-10, 30}}));

    const QMatrix shift(1, 0, 0, 1, 100, 0);
    item->setParameters(QStringLiteral("Matrix"), QVariant::fromValue(shift));
    const QPolygonF moved = item->getParameters(QStringLiteral("GroupInitPoints")).value<QPolygonF>();
    QCOMPARE(moved, shift.map(plain));
}

// The item drops the two mirror entries only while it is neither locked nor grouped. The grouped
// row is the one that still shows them; for a locked item the base's list has none to begin with.
void tst_Item::getProperty_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("offersMirror");
    using Impl = Plinth::VelPrimitiveItemImpl;
    QTest::newRow("toolbar") << int(Impl::PropertyToolbar) << false << false << false;
    QTest::newRow("menu") << int(Impl::PropertyMenu) << false << false << false;
    QTest::newRow("grouped: the base's list") << int(Impl::PropertyMenu) << false << true << true;
    QTest::newRow("locked: the base's list") << int(Impl::PropertyMenu) << true << false << false;
}

void tst_Item::getProperty()
{
    QFETCH(int, kind);
    QFETCH(bool, locked);
    QFETCH(bool, grouped);
    QFETCH(bool, offersMirror);
    auto t = makeItem(rectTemplate);
    t->item->setLocked(locked);
    t->item->setGrouped(grouped);
    const QStringList ids = propertyIds(t->item->getProperty(kind));
    // Asks the base on the same item after the flags are set, so both lists describe the same
    // state.
    const QStringList base = propertyIds(t->item->Plinth::VelPrimitiveItemImpl::getProperty(kind));
    // Without this, two empty lists would compare equal below and the test would prove nothing.
    QVERIFY(!ids.isEmpty());
    QCOMPARE(ids.contains(QStringLiteral("ID_VEL_ITEM_MIRROR")), offersMirror);
    QCOMPARE(ids.contains(QStringLiteral("ID_VEL_ITEM_FLIP_FANZHUAN")), offersMirror);
    // The expectation is derived from the base's list and not written out, so it stays valid when
    // the base gains entries, and the order of the remaining ones is checked too.
    QStringList expected = base;
    expected.removeAll(QStringLiteral("ID_VEL_ITEM_MIRROR"));
    expected.removeAll(QStringLiteral("ID_VEL_ITEM_FLIP_FANZHUAN"));
    QCOMPARE(ids, locked || grouped ? base : expected);
}

// The drawing is twice as wide as high, and creation picks the largest size of that ratio that
// fits the drag. For (100, 100) the width decides, 100 x 50; for (30, 100) it is 30 x 15. Mirrored
// drags count by their absolute extent.
void tst_Item::creationSizes_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QSizeF>("size");

    QTest::newRow("drag to (100, 100)") << QPointF(0, 0) << QPointF(100, 100) << QSizeF(100, 50);
    QTest::newRow("drag to (30, 100)") << QPointF(0, 0) << QPointF(30, 100) << QSizeF(30, 15);
    QTest::newRow("mirrored drag to (-100, -100)") << QPointF(0, 0) << QPointF(-100, -100) << QSizeF(100, 50);
    QTest::newRow("mirrored drag to (30, -100)") << QPointF(50, 50) << QPointF(80, -50) << QSizeF(30, 15);
    // A drag without height counts as 1 high: the size of the aspect ratio that fits is tiny.
    QTest::newRow("horizontal drag") << QPointF(0, 0) << QPointF(60, 0) << QSizeF(2, 1);
    // Here the missing width counts as 1, which gives 1 x 0.5.
    QTest::newRow("vertical drag") << QPointF(0, 0) << QPointF(0, 60) << QSizeF(1, 0.5);
    // Moves of 5 and 8 stay within the limit of 10 in both directions, so the initial 2 x 1
    // remains.
    QTest::newRow("small drag is no resize") << QPointF(100, 100) << QPointF(105, 108) << QSizeF(2, 1);
}

void tst_Item::creationSizes()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QSizeF, size);
    // "VelPhysicsTanHuang" has a default factor, which only a tap receives.
    auto t = makeItem(rectTemplate, QStringLiteral("VelPhysicsTanHuang"));
    VelDisciplineItem* item = t->item.get();
    const QMap<QString, QVariant> none;

    item->startCreate(start, none);
    QVERIFY(fuzzyEqual(item->getItemRect(), QRectF(start, QSizeF(2, 1))));
    // Passes through the halfway point first. The final size must depend on the last position
    // only; steps that built on one another would give a different result.
    item->creating((start + end) / 2, none);
    item->creating(end, none);
    QVERIFY2(fuzzyEqual(item->getItemRect(), QRectF(start, size)),
             qPrintable(QStringLiteral("%1 x %2").arg(item->getItemRect().width()).arg(item->getItemRect().height())));
    QCOMPARE(item->getBoundingBox(), item->getItemRect());

    // A gesture is a tap only if both distances are at most 10. The horizontal drag of 60 is none,
    // although its height is 0.
    const bool tap = std::abs(end.x() - start.x()) <= 10 && std::abs(end.y() - start.y()) <= 10;
    const QRectF before = item->getItemRect();
    item->endCreate(end, none);
    const QRectF after = item->getItemRect();
    // The type's factor scales about the centre. After a tap the width grows from 2 to 2 * 2.5 = 5
    // while the centre stays put; after a real drag endCreate leaves the size alone.
    VEL_COMPARE_POINT(after.center(), before.center());
    QVERIFY(fuzzyEqual(after.width(), before.width() * (tap ? 2.5 : 1.0)));
}

// Press and release without any creating() in between. The item starts as 2 x 1 at (10, 10), so
// its centre is (11, 10.5); the factor 5 makes it 10 x 5, from (6, 8) to (16, 13).
void tst_Item::tapGetsTypeFactor()
{
    auto t = makeItem(rectTemplate, QStringLiteral("VelChemistryJian"));
    const QMap<QString, QVariant> none;
    t->item->startCreate(QPointF(10, 10), none);
    t->item->endCreate(QPointF(10, 10), none);
    QVERIFY(fuzzyEqual(t->item->getItemRect(), QRectF(QPointF(11, 10.5), QSizeF(0, 0)).adjusted(-5, -2.5, 5, 2.5)));
}

// Each of these drawings lacks a size to divide by, so a scale computed as the drag's extent over
// the drawing's extent would become infinite or NaN.
void tst_Item::degenerateCreation_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("no drawing") << QString();
    QTest::newRow("a lone move: box without size")
        << QStringLiteral(R"(<path id="p" d="M5,5"/><logic><build id="b" process="SAME_p"/></logic>)");
    QTest::newRow("a text without size") << QStringLiteral(
        R"(<logic><define id="t" type="text" method="null" para1="0" para2="0" para3=""/></logic>)");
}

void tst_Item::degenerateCreation()
{
    QFETCH(QString, content);
    auto t = makeItem(content);
    VelDisciplineItem* item = t->item.get();
    const QMap<QString, QVariant> none;
    item->startCreate(QPointF(10, 10), none);
    item->creating(QPointF(80, 40), none);
    // Crosses to the other side of the start point, so the mirrored case runs with the degenerate
    // box as well.
    item->creating(QPointF(-80, 40), none);
    item->endCreate(QPointF(-80, 40), none);
    const QMatrix m = item->getDataMatirx();
    // Comes before the test for invertibility, since QMatrix only asks whether the determinant is
    // close to zero, and a NaN determinant passes that.
    QVERIFY(finiteMatrix(m));
    QVERIFY(m.isInvertible());
    const QRectF box = item->getBoundingBox();
    QVERIFY(std::isfinite(box.x()) && std::isfinite(box.y()) && std::isfinite(box.width()) &&
            std::isfinite(box.height()));
    QVERIFY(std::isfinite(item->boundingRect().width()));
}

// Types outside the table keep factor 1. The last row differs from the first in case only and
// counts as outside, unlike the parameter names in showNameIgnoresCase.
void tst_Item::directCreateItem_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<qreal>("factor");
    QTest::newRow("VelPhysicsTanHuang") << "VelPhysicsTanHuang" << qreal(2.5);
    QTest::newRow("VelPhysicsXiaoqiu") << "VelPhysicsXiaoqiu" << qreal(0.5);
    QTest::newRow("VelChemistryJian") << "VelChemistryJian" << qreal(5);
    QTest::newRow("VelPhysicsDianChi") << "VelPhysicsDianChi" << qreal(1.5);
    QTest::newRow("outside the table") << "VelChemistryShaobei" << qreal(1);
    QTest::newRow("compared exactly") << "velphysicstanhuang" << qreal(1);
}

void tst_Item::directCreateItem()
{
    QFETCH(QString, type);
    QFETCH(qreal, factor);
    auto t = makeItem(rectTemplate, type);
    VelDisciplineItem* item = t->item.get();
    item->directCreateItem({});
    // Scaling is about the drawing's centre (20, 10). With 2.5 the half sizes become 50 and 25, so
    // the box runs from (-30, -15) with size 100 x 50.
    QVERIFY(fuzzyEqual(item->getItemRect(), QRectF(20 - 20 * factor, 10 - 10 * factor, 40 * factor, 20 * factor)));
    QVERIFY(fuzzyEqual(item->getDataMatirx().m11(), factor));
    QCOMPARE(item->getBoundingBox(), item->getItemRect());
}

void tst_Item::getSupportTransform()
{
    auto t = makeItem(rectTemplate);
    QCOMPARE(t->item->getSupportTransform(),
             (QSet<int>{Plinth::TransformSelect, Plinth::TransformRotate, Plinth::TransformScale}));
    // States the same set in plain numbers, so renumbering the enumerators fails here even though
    // the comparison above would still hold.
    QCOMPARE(t->item->getSupportTransform(), (QSet<int>{0, 5, 9}));
    t->item->setLocked(true);
    QCOMPARE(t->item->getSupportTransform(), QSet<int>{0});
}

void tst_Item::translate_data()
{
    QTest::addColumn<bool>("covered");
    QTest::newRow("uncovered") << false;
    QTest::newRow("covered") << true;
}

void tst_Item::translate()
{
    QFETCH(bool, covered);
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    item->setCovered(covered);
    item->setDecoration(Plinth::VelDecoration({QRectF(0, -8, 8, 8)}));
    item->translate(10, 0);
    // The offset is recorded only while the item is covered; the move itself is carried out in
    // both cases, as the next checks show.
    QCOMPARE(item->coverOffset(), covered ? QPointF(10, 0) : QPointF(0, 0));
    QCOMPARE(item->getItemRect(), QRectF(10, 0, 40, 20));
    QCOMPARE(item->getBoundingBox(), QRectF(10, 0, 40, 20));
    // The decoration has to be carried along, or it would stay behind at x = 0.
    QCOMPARE(item->getDecoration()->getRects().first(), QRectF(10, -8, 8, 8));
    // The move is stored in the data matrix, not in the graphics-item matrix.
    QVERIFY(item->matrix().isIdentity());

    // The graphics-item matrix follows the box: the turn stays about its centre.
    item->rotate(QPointF(30, 10), 90);
    item->translate(0, 20);
    const QRectF box = item->getBoundingBox();
    QVERIFY(fuzzyMatrix(item->matrix(), VelGeometry::rotationAbout(90, box.center())));
    // The shift is not turned along with the item: 20 in y moves the visible centre from (30, 10)
    // to (30, 30) although the item stands at 90 degrees.
    VEL_COMPARE_POINT(item->matrix().map(box.center()), QPointF(30, 30));
}

void tst_Item::rotate()
{
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    item->directCreateItem({});

    // About the box centre the drawing stays where it is and turns.
    item->rotate(QPointF(20, 10), 90);
    // rotate() takes degrees, but the angle is kept in radians.
    QVERIFY(fuzzyEqual(item->getRotationAngle(), 3.1415926 / 2));
    QCOMPARE(item->getItemRect(), QRectF(0, 0, 40, 20));
    // The corner lies at (-20, -10) from the centre; turned by 90 degrees that offset becomes (10,
    // -20), which puts the corner at (30, -10).
    VEL_COMPARE_POINT(item->matrix().map(QPointF(0, 0)), QPointF(30, -10));

    // About another point the box centre travels on a circle around it.
    item->rotate(QPointF(20, 30), 90);
    QVERIFY(fuzzyEqual(item->getRotationAngle(), 3.1415926));
    // The old centre (20, 10) lies at (0, -20) from the pivot; a quarter turn makes that (20, 0),
    // so the new centre is (40, 30). The box itself moves there, and the graphics-item matrix
    // turns about this new centre, which therefore maps to itself.
    VEL_COMPARE_POINT(item->getBoundingBox().center(), QPointF(40, 30));
    VEL_COMPARE_POINT(item->matrix().map(item->getBoundingBox().center()), QPointF(40, 30));
    QCOMPARE(item->getItemRect().size(), QSizeF(40, 20));
    // The box now begins at (20, 20); after 180 degrees in total its top-left corner appears
    // opposite, at (60, 40).
    VEL_COMPARE_POINT(item->matrix().map(item->getItemRect().topLeft()), QPointF(60, 40));
}

void tst_Item::scaleAndDefaultSize()
{
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    item->scale(QPointF(0, 0), 2, 3);
    QCOMPARE(item->getItemRect(), QRectF(0, 0, 80, 60));
    QCOMPARE(item->getBoundingBox(), QRectF(0, 0, 80, 60));
    item->scaleDefaultSize();
    // Returns to 40 x 20 about the current centre (40, 30), which puts the corner at (20, 20) and
    // undoes the uneven factors 2 and 3 as well.
    QVERIFY(fuzzyEqual(item->getItemRect(), QRectF(20, 20, 40, 20)));
}

void tst_Item::setTransformInfo()
{
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    // Placement and box have to agree, because both are taken over as given: doubling 40 x 20 and
    // shifting by 5 yields exactly (5, 5) with size 80 x 40. The graphics-item matrix is not
    // passed in but follows from the angle and the centre of the box.
    const QMatrix placement(2, 0, 0, 2, 5, 5);
    const QRectF box(5, 5, 80, 40);
    item->setTransformInfo(float(3.1415926 / 2), placement, box);
    QCOMPARE(item->getDataMatirx(), placement);
    QVERIFY(fuzzyEqual(item->getRotationAngle(), 3.1415926 / 2));
    QCOMPARE(item->getBoundingBox(), box);
    QVERIFY(fuzzyMatrix(item->matrix(), VelGeometry::rotationAbout(90, box.center())));
    QCOMPARE(item->getItemRect(), box);
}

// "operation" selects the branch in refusedTransforms: 0 translate, 1 rotate, 2 scale, 3 a
// placement matrix with the value on its diagonal, 4 a placement angle.
void tst_Item::refusedTransforms_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<float>("value");
    const float nan = qQNaN();
    const float inf = qInf();
    QTest::newRow("translate by NaN") << 0 << nan;
    QTest::newRow("translate by infinity") << 0 << inf;
    QTest::newRow("rotate by NaN") << 1 << nan;
    QTest::newRow("scale by 0") << 2 << 0.0f;
    QTest::newRow("scale by NaN") << 2 << nan;
    QTest::newRow("scale by infinity") << 2 << inf;
    QTest::newRow("placement with a singular matrix") << 3 << 0.0f;
    QTest::newRow("placement with a NaN matrix") << 3 << nan;
    QTest::newRow("placement with a NaN angle") << 4 << nan;
}

void tst_Item::refusedTransforms()
{
    QFETCH(int, operation);
    QFETCH(float, value);
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    // Moves the item away from its initial state first, so a refusal that reset everything to
    // identity would be noticed.
    item->translate(5, 5);
    const QMatrix data = item->getDataMatirx();
    const QMatrix graphics = item->matrix();
    const QRectF box = item->getBoundingBox();
    switch (operation) {
    case 0:
        // The other argument is valid here and in the scale case; it must not be applied alone
        // when its partner is refused.
        item->translate(value, 1);
        break;
    case 1:
        item->rotate(QPointF(0, 0), value);
        break;
    case 2:
        item->scale(QPointF(0, 0), value, 1);
        break;
    case 3:
        item->setTransformInfo(0, QMatrix(value, 0, 0, value, 0, 0), QRectF(0, 0, 1, 1));
        break;
    default:
        // Matrix and box are valid, only the angle is not. A setter that stored its arguments
        // before checking them all would leave the 1 x 1 box behind.
        item->setTransformInfo(value, QMatrix(), QRectF(0, 0, 1, 1));
        break;
    }
    // Compared exactly, without tolerance, since a refused call must not touch these values at
    // all.
    QCOMPARE(item->getDataMatirx(), data);
    QCOMPARE(item->matrix(), graphics);
    QCOMPARE(item->getBoundingBox(), box);
}

void tst_Item::positionFoldsIntoPlacement_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("translate") << 0;
    QTest::newRow("setPos") << 1;
    QTest::newRow("moveBy, twice") << 2;
    QTest::newRow("setPos in a scene") << 3;
}

// However the host moves the item, the move lives in the placement: pos()
// stays (0, 0), turns and scalings about the drawing's centre keep it in
// place, and a restored copy lands where the item is.
void tst_Item::positionFoldsIntoPlacement()
{
    QFETCH(int, how);
    // Declared first: the item leaves the scene when it goes.
    QGraphicsScene scene;
    // If the scene went first, it would delete the item it holds, and this owner would then delete
    // it a second time.
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    switch (how) {
    case 0:
        item->translate(300, 200);
        break;
    case 1:
        item->setPos(300, 200);
        break;
    case 2:
        // moveBy adds to pos(), which is back at (0, 0) after the first call. The second move must
        // therefore be added to the placement and not replace it: 100 + 200 = 300 and 50 + 150 =
        // 200.
        item->moveBy(100, 50);
        item->moveBy(200, 150);
        break;
    default:
        scene.addItem(item);
        item->setPos(300, 200);
        break;
    }
    QCOMPARE(item->pos(), QPointF(0, 0));
    QCOMPARE(item->getBoundingBox(), QRectF(300, 200, 40, 20));
    const QPointF centre(320, 210);
    VEL_COMPARE_POINT(item->mapToScene(item->getBoundingBox().center()), centre);

    item->rotate(centre, 90);
    VEL_COMPARE_POINT(item->mapToScene(item->getBoundingBox().center()), centre);
    // The corner (300, 200) lies at (-20, -10) from the centre; a quarter turn makes that (10,
    // -20), hence (330, 190). A position left in pos() would be added on top and shift this point.
    VEL_COMPARE_POINT(item->mapToScene(item->getItemRect().topLeft()), QPointF(330, 190));
    item->scale(item->getBoundingBox().center(), 2, 2);
    VEL_COMPARE_POINT(item->mapToScene(item->getBoundingBox().center()), centre);
    QVERIFY(fuzzyEqual(item->getItemRect().size().width(), 80));

    QJsonObject json;
    item->getJSONObj(json);
    auto copy = makeItem(rectTemplate);
    copy->item->fromJSONObj(json);
    // The copy is in no scene and was never moved itself, so it can match only if the saved data
    // carries the move, the turn and the scaling together.
    QVERIFY(fuzzyEqual(copy->item->sceneBoundingRect(), item->sceneBoundingRect()));
    VEL_COMPARE_POINT(copy->item->mapToScene(copy->item->getBoundingBox().center()), centre);
}

// Supplies main(). The moc output is included after it because the classes with Q_OBJECT are
// defined in this source file and not in a header.
QTEST_MAIN(tst_Item)
#include "tst_item.moc"
