// The members that spare a host the parameter names and coordinate
// chains: control points by name in scene coordinates, colours, saving and
// restoring by value, and the change notification.

#include "testutil.h"

#include "VelSVGElement.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>

#include <functional>

using testutil::fuzzyEqual;
using testutil::makeItem;

namespace {

// A 40 x 20 outline: DEP0 at the bottom-right corner drags that corner,
// DEP1 at the middle of the left edge never moves.
const QString boxTemplate = QStringLiteral(R"(<path id="body" d="M0,0L40,0L40,20L0,20Z"/>
<logic>
  <define id="DEP0" type="point" method="oneOf" para1="body:2"/>
  <define id="DEP1" type="point" method="null" para1="0" para2="10"/>
  <build id="outline" process="SAME_body"/>
  <editor id="DEP0" result="posTran_DEP0"/>
  <editor id="DEP1"/>
</logic>)");

// DEP0 starts at (30, 0) and may stay between 10 and 50 units from A; an
// editor named without "DEP" that the parameter interface cannot drag.
const QString rangedTemplate = QStringLiteral(R"(<logic>
  <define id="A" type="point" method="null" para1="0" para2="0"/>
  <define id="T" type="point" method="null" para1="0" para2="20"/>
  <define id="DEP0" type="point" method="null" para1="30" para2="0"/>
  <define id="Handle" type="point" method="null" para1="0" para2="20"/>
  <define id="D" type="dis" method="twoPoint" para1="A" para2="DEP0"/>
  <define id="ok" type="bool" method="satisfyRange" para1="D" para2="10" para3="50"/>
  <build id="b" process="M_A L_DEP0 L_T"/>
  <editor id="DEP0" bool="ok" result="posTran_DEP0"/>
  <editor id="Handle" result="posTran_Handle"/>
</logic>)");

// A 40 x 20 rectangle.
const QString rectTemplate = QStringLiteral(
    R"(<rect id="r" x="0" y="0" width="40" height="20"/><logic><build id="b" process="SAME_r"/></logic>)");

// Reads the point from the engine in template coordinates, past the item's placement, so a test
// can tell a moved point from a moved item. The name must exist in the template, as the result of
// getObj is used directly.
QPointF templatePoint(VelDisciplineItem* item, const QString& name)
{
    return item->getEngine()->getObj(name, true)->getParameters(QStringLiteral("Point")).toPointF();
}

// The painter is shifted by (10, 10), so the 40 x 20 rectangle covers x 10 to 50 and y 10 to 30 of
// the picture. The white ground shows through wherever nothing is filled.
QImage render(VelDisciplineItem* item)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10, 10);
    item->paint(&painter, nullptr, nullptr);
    return image;
}

} // namespace

class tst_HostConvenience : public QObject
{
    Q_OBJECT

private slots:
    void controlPointNames();
    void controlPointInScene_data();
    void controlPointInScene();
    void moveControlPoint_data();
    void moveControlPoint();
    void moveInScene();
    void setColors();
    void changedOncePerCall_data();
    void changedOncePerCall();
    void noChangeFromGetters();
};

void tst_HostConvenience::controlPointNames()
{
    // The names come from the editors and not from the defined points: A and T of the ranged
    // template have no editor and are not listed, and the rectangle without editors gives an empty
    // list.
    QCOMPARE(makeItem(boxTemplate)->item->controlPoints(), (QStringList{"DEP0", "DEP1"}));
    QCOMPARE(makeItem(rangedTemplate)->item->controlPoints(), (QStringList{"DEP0", "Handle"}));
    QVERIFY(makeItem(rectTemplate)->item->controlPoints().isEmpty());
}

void tst_HostConvenience::controlPointInScene_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<QPointF>("expected");
    // DEP0 is the template's (40, 20).
    QTest::newRow("as made") << 0 << QPointF(40, 20);
    // The move by (100, 50) is added to (40, 20).
    QTest::newRow("moved") << 1 << QPointF(140, 70);
    // A quarter turn about the box centre (120, 60): (20, 10) from it
    // becomes (-10, 20).
    QTest::newRow("moved and turned") << 2 << QPointF(110, 80);
    QTest::newRow("in a parent at (1000, -5)") << 3 << QPointF(1040, 15);
    // Scaling about the origin doubles both coordinates of (40, 20).
    QTest::newRow("scaled by 2 about the origin") << 4 << QPointF(80, 40);
}

void tst_HostConvenience::controlPointInScene()
{
    QFETCH(int, placement);
    QFETCH(QPointF, expected);
    auto t = makeItem(boxTemplate);
    VelDisciplineItem* item = t->item.get();
    // The item leaves it again before either goes.
    QGraphicsRectItem parent(QRectF(0, 0, 1, 1));
    switch (placement) {
    case 1:
        item->translate(100, 50);
        break;
    case 2:
        item->translate(100, 50);
        // The move must come first: (120, 60) is the centre of the box only after (100, 50) has
        // been added to its own centre (20, 10).
        item->rotate(QPointF(120, 60), 90);
        break;
    case 3:
        parent.setPos(1000, -5);
        item->setParentItem(&parent);
        break;
    case 4:
        item->scale(QPointF(0, 0), 2, 2);
        break;
    default:
        break;
    }
    VEL_COMPARE_POINT(item->controlPoint(QStringLiteral("DEP0")), expected);
    // A name that is no control point gives the default point (0, 0), not an error.
    QCOMPARE(item->controlPoint(QStringLiteral("DEP9")), QPointF());
    // The parameter interface gives the same point in the parent's
    // coordinates through the graphics-item matrix.
    VEL_COMPARE_POINT(item->mapToScene(item->matrix().inverted().map(item->getParameters("DEP0").toPointF())),
                      expected);
    // A QGraphicsItem deletes its children, and parent is destroyed before t. Without this line
    // the item would be deleted by its parent and then again by its owner.
    item->setParentItem(nullptr);
}

void tst_HostConvenience::moveControlPoint_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QPointF>("templateAfter");
    const double nan = qQNaN();
    // The item sits at (100, 50), so the scene position (150, 80) is (50, 30) in the template.
    QTest::newRow("taken") << "box"
                           << "DEP0" << QPointF(150, 80) << true << QPointF(50, 30);
    // The editor of DEP1 has no result, so the point stays at (0, 10). The call still returns
    // true: the name and position were accepted, which says nothing about the point having moved.
    QTest::newRow("a point that follows nothing") << "box"
                                                  << "DEP1" << QPointF(150, 80) << true << QPointF(0, 10);
    QTest::newRow("no control point") << "box"
                                      << "DEP7" << QPointF(150, 80) << false << QPointF(50, 30);
    // One coordinate that is NaN is enough for the whole position to be refused.
    QTest::newRow("not a position") << "box"
                                    << "DEP0" << QPointF(nan, 80) << false << QPointF(40, 20);
    // (140, 50) is (40, 0) in the template, 40 units from A and inside the range of 10 to 50.
    QTest::newRow("within the range") << "ranged"
                                      << "DEP0" << QPointF(140, 50) << true << QPointF(40, 0);
    // (190, 50) is (90, 0) in the template. Its distance of 90 from A breaks the upper bound of
    // 50, so the call returns false and DEP0 is back at its start.
    QTest::newRow("taken back by the range") << "ranged"
                                             << "DEP0" << QPointF(190, 50) << false << QPointF(30, 0);
    // Handle is listed by controlPoints and yet cannot be moved: the call returns false and the
    // point keeps (0, 20).
    QTest::newRow("a name without DEP") << "ranged"
                                        << "Handle" << QPointF(110, 60) << false << QPointF(0, 20);
}

// The item sits at (100, 50) in the scene; positions are scene coordinates.
void tst_HostConvenience::moveControlPoint()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QPointF, to);
    QFETCH(bool, taken);
    QFETCH(QPointF, templateAfter);
    // Declared first: the item leaves the scene when it goes.
    QGraphicsScene scene;
    auto t = makeItem(type == QLatin1String("box") ? boxTemplate : rangedTemplate);
    VelDisciplineItem* item = t->item.get();
    scene.addItem(item);
    item->setPos(100, 50);
    const QPointF before = templatePoint(item, QStringLiteral("DEP0"));
    QCOMPARE(item->moveControlPoint(name, to), taken);
    // DEP7 has no point to read, so DEP0 is read in its place and compared with where it was
    // before the call. This shows that a refused name moves nothing else.
    const QString checked = item->controlPoints().contains(name) ? name : QStringLiteral("DEP0");
    if (name == QLatin1String("DEP7"))
        VEL_COMPARE_POINT(templatePoint(item, checked), before);
    else
        VEL_COMPARE_POINT(templatePoint(item, checked), templateAfter);
    // Limited to DEP0 because DEP1 is accepted without following the pointer.
    if (taken && name == QLatin1String("DEP0"))
        VEL_COMPARE_POINT(item->controlPoint(name), to);
    // Nothing lands in the framework's own table.
    QVERIFY(!item->Plinth::VelPrimitiveItemImpl::getParameters(name).isValid());
}

// A turned item in a scene: the step lands under the pointer.
void tst_HostConvenience::moveInScene()
{
    // Declared first: the item leaves the scene when it goes.
    QGraphicsScene scene;
    auto t = makeItem(boxTemplate);
    VelDisciplineItem* item = t->item.get();
    scene.addItem(item);
    item->translate(200, 100);
    item->rotate(item->getBoundingBox().center(), 30);
    // The step of (7, 9) is given in the scene's axes. As the item is turned by 30 degrees, the
    // point can land on the target only if the position is taken back through the rotation into
    // template coordinates.
    const QPointF to = item->controlPoint(QStringLiteral("DEP0")) + QPointF(7, 9);
    QVERIFY(item->moveControlPoint(QStringLiteral("DEP0"), to));
    VEL_COMPARE_POINT(item->controlPoint(QStringLiteral("DEP0")), to);
}

void tst_HostConvenience::setColors()
{
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    item->setBorderWidth(2);
    item->setColors(Qt::red, Qt::yellow, Qt::blue);
    QImage image = render(item);
    // Pixel (10, 20) is template (0, 10), the middle of the left border, and pixel (30, 20) is
    // template (20, 10), the centre of the fill.
    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(30, 20), QColor(Qt::yellow));
    QCOMPARE(item->getColorInfo(QStringLiteral("liquid"), QStringLiteral("ArtObj_LiquidColor")), QColor(Qt::blue));
    // Opaque yellow has blue 0 and alpha 255, so the last number of the saved text is the blue
    // part and not the alpha.
    QCOMPARE(item->saved().value(QStringLiteral("ArtObj_Color1")).toString(), QStringLiteral("255,255,255,0"));

    // Invalid colours clear the entries: the default blue, no fill.
    item->setColors(QColor(), QColor(), QColor());
    image = render(item);
    QCOMPARE(image.pixelColor(10, 20), QColor(0, 127, 255));
    QCOMPARE(image.pixelColor(30, 20), QColor(Qt::white));
    // The table is empty although the border was just painted blue: the default is applied when
    // drawing and is not stored, which keeps it out of the saved state too.
    QVERIFY(item->getColorTable().isEmpty());
    QVERIFY(!item->saved().contains(QStringLiteral("ArtObj_Color0")));

    // They come back with the saved state.
    item->setColors(Qt::green, QColor(), QColor());
    // A second item from the same template, so the green can only have come from the restored
    // state.
    auto copy = makeItem(rectTemplate);
    QVERIFY(copy->item->restore(item->saved()));
    QCOMPARE(copy->item->getColorInfo(QStringLiteral("draw"), copy->item->getDrawColorInfo(QString())),
             QColor(Qt::green));
}

using Call = std::function<void(VelDisciplineItem&)>;
// QTest keeps the values of a column in the meta-type system, so addColumn and QFETCH need the
// type declared there.
Q_DECLARE_METATYPE(Call)

void tst_HostConvenience::changedOncePerCall_data()
{
    QTest::addColumn<Call>("call");
    // The Call parameter converts each lambda to the type of the column. Streamed directly, a
    // lambda would arrive as its own closure type and not match.
    const auto row = [](const char* name, Call call) { QTest::newRow(name) << call; };
    row("translate", [](VelDisciplineItem& i) { i.translate(5, 5); });
    row("setPos", [](VelDisciplineItem& i) { i.setPos(5, 5); });
    row("rotate", [](VelDisciplineItem& i) { i.rotate(QPointF(0, 0), 30); });
    row("scale", [](VelDisciplineItem& i) { i.scale(QPointF(0, 0), 2, 2); });
    // An identity matrix and the template's own 40 x 20 box still have to give one notification.
    row("setTransformInfo", [](VelDisciplineItem& i) { i.setTransformInfo(0, QMatrix(), QRectF(0, 0, 40, 20)); });
    row("a drag through setParameters",
        [](VelDisciplineItem& i) { i.setParameters(QStringLiteral("DEP0"), QPointF(50, 30)); });
    row("moveControlPoint", [](VelDisciplineItem& i) { i.moveControlPoint(QStringLiteral("DEP0"), QPointF(50, 30)); });
    row("a host parameter", [](VelDisciplineItem& i) { i.setParameters(QStringLiteral("State"), 1); });
    row("restore", [](VelDisciplineItem& i) { i.restore(QJsonObject{{QStringLiteral("Control"), "3,4"}}); });
    // An empty state counts as a call as well and notifies once.
    row("fromJSONObj", [](VelDisciplineItem& i) {
        QJsonObject json;
        i.fromJSONObj(json);
    });
    row("setColors", [](VelDisciplineItem& i) { i.setColors(Qt::red, Qt::red, Qt::red); });
    row("setEditalbe", [](VelDisciplineItem& i) { i.setEditalbe(false); });
    row("directCreateItem", [](VelDisciplineItem& i) { i.directCreateItem({}); });
    row("scaleDefaultSize", [](VelDisciplineItem& i) { i.scaleDefaultSize(); });
    row("startCreate", [](VelDisciplineItem& i) { i.startCreate(QPointF(5, 5), {}); });
}

void tst_HostConvenience::changedOncePerCall()
{
    QFETCH(Call, call);
    auto t = makeItem(boxTemplate);
    // The spy is attached after makeItem, so signals sent while the item is being made are not
    // counted.
    QSignalSpy spy(t->item.get(), &VelDisciplineItem::changed);
    call(*t->item);
    // Exactly one: a call that works through several other setters must not pass on a notification
    // from each of them, and none may stay silent.
    QCOMPARE(spy.count(), 1);
}

void tst_HostConvenience::noChangeFromGetters()
{
    auto t = makeItem(boxTemplate);
    VelDisciplineItem* item = t->item.get();
    QSignalSpy spy(item, &VelDisciplineItem::changed);
    item->controlPoints();
    item->controlPoint(QStringLiteral("DEP0"));
    item->saved();
    item->getParameters(QStringLiteral("DEP0"));
    item->getParameters(QStringLiteral("BoundingBox"));
    QJsonObject json;
    // Saving is among the silent calls. A host that saves whenever it hears of a change would
    // otherwise set off the next notification by saving.
    item->getJSONObj(json);
    item->boundingRect();
    QCOMPARE(spy.count(), 0);
}

// The scenes and graphics items need a full application object.
QTEST_MAIN(tst_HostConvenience)
#include "tst_hostconvenience.moc"
