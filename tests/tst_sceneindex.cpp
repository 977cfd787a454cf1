// Items in a scene with Qt's default index (a BSP tree), which keeps each
// item under the box it had when the scene last heard of a change: every
// change of an item's geometry must reach the scene before the box moves,
// or the index keeps a stale entry that outlives the deleted item. Each
// step is followed by queries, since the index is built on the first one;
// run this under the sanitizers as well.

#include "testutil.h"

#include "VelBoardContext.h"
#include "VelDecoration.h"
#include "VelDisciplinePlugin.h"
#include "VelModuleDiscipline.h"

#include <QFile>
#include <QGraphicsScene>
#include <QJsonObject>

#include <functional>

namespace {

// A 40 x 20 outline whose bottom-right corner DEP0 can be dragged; the
// type has a default factor (2.5) for taps and direct creation.
const QString springType = QStringLiteral("VelPhysicsTanHuang");
const QString boxTemplate = QStringLiteral(R"(<path id="body" d="M0,0L40,0L40,20L0,20Z"/>
<logic>
  <define id="DEP0" type="point" method="oneOf" para1="body:2"/>
  <build id="outline" process="SAME_body"/>
  <editor id="DEP0" result="posTran_DEP0"/>
</logic>)");

// Where the scene finds the item: under its whole box and at its centre.
QString indexedWhereItIs(QGraphicsScene& scene, QGraphicsItem* item)
{
    const QRectF box = item->sceneBoundingRect();
    if (!scene.items(box).contains(item))
        return QStringLiteral("not found under its box (%1, %2, %3 x %4)")
            .arg(box.x())
            .arg(box.y())
            .arg(box.width())
            .arg(box.height());
    if (!scene.items(box.center()).contains(item))
        return QStringLiteral("not found at the centre of its box");
    return QString();
}

// A board with a fixed extent, as a host's board has, and one item of the
// box template in it, with the index built.
struct Board
{
    QGraphicsScene scene;
    std::unique_ptr<testutil::TestItem> owner;
    VelDisciplineItem* item = nullptr;
    QVector<QRectF> boxes;

    Board()
    {
        scene.setSceneRect(-2000, -2000, 4000, 4000);
        owner = std::make_unique<testutil::TestItem>(testutil::collectionOf(springType, boxTemplate), springType);
        // The scene owns the item from here on.
        item = owner->item.release();
        scene.addItem(item);
        scene.items();
        note();
    }

    // Records the box and checks that the scene finds the item there.
    QString note()
    {
        boxes.append(item->sceneBoundingRect());
        return indexedWhereItIs(scene, item);
    }

    // Removes and deletes the item, then queries every box that it had: a
    // stale entry makes the scene touch the freed item.
    bool deleteAndQuery()
    {
        scene.removeItem(item);
        delete item;
        item = nullptr;
        for (const QRectF& box : qAsConst(boxes)) {
            if (!scene.items(box).isEmpty() || !scene.items(box.center()).isEmpty())
                return false;
        }
        return scene.items().isEmpty();
    }
};

using Step = std::function<void(VelDisciplineItem&)>;

struct Change
{
    const char* name;
    QVector<Step> steps;
};

QJsonObject savedAt(const QPointF& offset)
{
    auto other = testutil::makeItem(boxTemplate, springType);
    other->item->translate(float(offset.x()), float(offset.y()));
    other->item->setParameters(QStringLiteral("DEP0"), offset + QPointF(90, 60));
    QJsonObject json;
    other->item->getJSONObj(json);
    return json;
}

const QVector<Change>& changes()
{
    static const QVector<Change> table = {
        {"translate", {[](VelDisciplineItem& i) { i.translate(300, 300); }}},
        {"translate twice",
         {[](VelDisciplineItem& i) { i.translate(300, 300); }, [](VelDisciplineItem& i) { i.translate(-900, 100); }}},
        {"setPos", {[](VelDisciplineItem& i) { i.setPos(300, 250); }}},
        {"moveBy", {[](VelDisciplineItem& i) { i.moveBy(-500, 40); }}},
        {"rotate about a far point", {[](VelDisciplineItem& i) { i.rotate(QPointF(400, 400), 90); }}},
        {"scale", {[](VelDisciplineItem& i) { i.scale(QPointF(0, 0), 12, 12); }}},
        {"scale, then default size",
         {[](VelDisciplineItem& i) { i.scale(QPointF(0, 0), 12, 12); },
          [](VelDisciplineItem& i) { i.scaleDefaultSize(); }}},
        {"setTransformInfo", {[](VelDisciplineItem& i) {
             i.setTransformInfo(0.5f, QMatrix(2, 0, 0, 2, 500, 100), QRectF(500, 100, 80, 40));
         }}},
        {"graphics-item matrix", {[](VelDisciplineItem& i) {
             i.setParameters(QStringLiteral("Matrix"), QVariant::fromValue(QMatrix(1, 0, 0, 1, 700, 0)));
         }}},
        {"control-point drag",
         {[](VelDisciplineItem& i) { i.setParameters(QStringLiteral("DEP0"), QPointF(400, 300)); },
          [](VelDisciplineItem& i) { i.setParameters(QStringLiteral("DEP0"), QPointF(50, 30)); }}},
        {"moveControlPoint",
         {[](VelDisciplineItem& i) { i.moveControlPoint(QStringLiteral("DEP0"), QPointF(-300, 600)); }}},
        {"moved, then dragged",
         {[](VelDisciplineItem& i) { i.translate(600, 0); },
          [](VelDisciplineItem& i) { i.setParameters(QStringLiteral("DEP0"), QPointF(700, 400)); }}},
        {"creation gesture",
         {[](VelDisciplineItem& i) { i.startCreate(QPointF(300, 300), {}); },
          [](VelDisciplineItem& i) { i.creating(QPointF(700, 500), {}); },
          [](VelDisciplineItem& i) { i.creating(QPointF(320, 330), {}); },
          [](VelDisciplineItem& i) { i.endCreate(QPointF(320, 330), {}); }}},
        {"tap",
         {[](VelDisciplineItem& i) { i.startCreate(QPointF(-600, 300), {}); },
          [](VelDisciplineItem& i) { i.endCreate(QPointF(-600, 300), {}); }}},
        {"directCreateItem", {[](VelDisciplineItem& i) { i.directCreateItem({}); }}},
        {"restore", {[](VelDisciplineItem& i) {
             QJsonObject json = savedAt(QPointF(600, 600));
             i.fromJSONObj(json);
         }}},
        {"restore with a box", {[](VelDisciplineItem& i) {
             QJsonObject json{{QStringLiteral("BoundingBox"), QStringLiteral("500,-700,900,-500")}};
             i.fromJSONObj(json);
         }}},
        {"restore through restore()", {[](VelDisciplineItem& i) { i.restore(savedAt(QPointF(-800, 200))); }}},
        // Grown, told by a move, then shrunk: the index must not keep the
        // larger box.
        {"border width",
         {[](VelDisciplineItem& i) { i.setBorderWidth(2000); }, [](VelDisciplineItem& i) { i.translate(1, 0); },
          [](VelDisciplineItem& i) { i.setBorderWidth(100); }}},
        {"decoration",
         {[](VelDisciplineItem& i) { i.setDecoration(Plinth::VelDecoration({QRectF(800, 800, 10, 10)})); },
          [](VelDisciplineItem& i) { i.translate(1, 0); },
          [](VelDisciplineItem& i) { i.setDecoration(std::nullopt); }}},
    };
    return table;
}

} // namespace

class tst_SceneIndex : public QObject
{
    Q_OBJECT

private slots:
    void reportedSequence();
    void everyChange_data();
    void everyChange();
    void gestureThroughModule();
    void cloneInTheScene();
    void everySampleType();
};

// Moved once, removed, deleted, then the old place queried, on a scene
// that grows with its items.
void tst_SceneIndex::reportedSequence()
{
    QGraphicsScene scene;
    auto t = testutil::makeItem(boxTemplate, springType);
    VelDisciplineItem* item = t->item.release();
    scene.addItem(item);
    const QRectF old = item->sceneBoundingRect();
    scene.items();
    item->translate(300, 300);
    const QString found = indexedWhereItIs(scene, item);
    scene.removeItem(item);
    delete item;
    QVERIFY(scene.items(old).isEmpty());
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

void tst_SceneIndex::everyChange_data()
{
    QTest::addColumn<int>("change");
    for (int i = 0; i < changes().size(); ++i)
        QTest::newRow(changes().at(i).name) << i;
}

void tst_SceneIndex::everyChange()
{
    QFETCH(int, change);
    Board board;
    const QRectF before = board.item->sceneBoundingRect();
    int step = 0;
    for (const Step& apply : changes().at(change).steps) {
        apply(*board.item);
        const QString error = board.note();
        QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("after step %1: %2").arg(step).arg(error)));
        ++step;
    }
    // Every change moves or resizes the item.
    QVERIFY(board.item->sceneBoundingRect() != before);
    QVERIFY(board.deleteAndQuery());
}

// Press, drags and release through the module, which puts the item on the
// board; then the board deletes it.
void tst_SceneIndex::gestureThroughModule()
{
    QDomDocument document;
    const QDomElement collection = testutil::parseCollection(testutil::collectionOf(springType, boxTemplate), document);
    VelDisciplinePlugin plugin;
    plugin.setTemplateCollection(collection);
    QGraphicsScene scene;
    Plinth::VelBoardContext context(&scene);
    VelModuleDiscipline module;
    module.setPlugin(&plugin);
    module.setBoardContext(&context);
    module.setModuleCreateItemID(springType);
    scene.items();

    QVector<QRectF> boxes;
    auto graphics = [&module]() { return qobject_cast<QGraphicsItem*>(module.getCurrentItem()->getObject()); };
    module.performTouchStart(QPointF(100, 100), {});
    QVERIFY(module.getCurrentItem());
    QGraphicsItem* item = graphics();
    for (const QPointF& p : {QPointF(600, 400), QPointF(-300, 900), QPointF(140, 120)}) {
        boxes << item->sceneBoundingRect();
        const QString error = indexedWhereItIs(scene, item);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        module.performTouchMove(p, {});
    }
    module.performTouchEnd(QPointF(140, 120), {});
    boxes << item->sceneBoundingRect();
    const QString error = indexedWhereItIs(scene, item);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    scene.removeItem(item);
    delete item;
    for (const QRectF& box : qAsConst(boxes))
        QVERIFY(scene.items(box).isEmpty());
}

void tst_SceneIndex::cloneInTheScene()
{
    Board board;
    board.item->translate(200, 0);
    QVERIFY(board.note().isEmpty());
    auto* copy = qobject_cast<VelDisciplineItem*>(board.item->clone()->getObject());
    QVERIFY(copy);
    board.scene.addItem(copy);
    board.scene.items();
    const QRectF copied = copy->sceneBoundingRect();
    QCOMPARE(copied, board.item->sceneBoundingRect());
    copy->translate(-400, 500);
    QVERIFY(indexedWhereItIs(board.scene, copy).isEmpty());
    board.scene.removeItem(copy);
    delete copy;
    QVERIFY(!board.scene.items(copied).isEmpty());
    QVERIFY(board.deleteAndQuery());
}

// Every type of the sample collection moved, dragged at each control point,
// turned and scaled on one board, then deleted.
void tst_SceneIndex::everySampleType()
{
    QFile file(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    const QDomElement collection = document.documentElement();
    QGraphicsScene scene;
    scene.setSceneRect(-3000, -3000, 6000, 6000);
    scene.items();
    QVector<QRectF> boxes;
    int n = 0;
    for (QDomElement entry = collection.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString type = entry.attribute(QStringLiteral("id"));
        auto* item = new VelDisciplineItem(collection, type);
        scene.addItem(item);
        scene.items();
        const auto step = [&](const char* what) {
            boxes << item->sceneBoundingRect();
            const QString error = indexedWhereItIs(scene, item);
            return error.isEmpty() ? QString() : QStringLiteral("%1 after %2: %3").arg(type, what, error);
        };
        QString error = step("creation");
        item->translate(float(-2000 + 150 * n), float(-1500 + 90 * (n % 7)));
        error += step("a move");
        for (const QString& name : item->controlPoints()) {
            item->moveControlPoint(name, item->controlPoint(name) + QPointF(6, 9));
            error += step("a drag");
        }
        item->rotate(item->mapToScene(item->getBoundingBox().center()), 40);
        error += step("a turn");
        item->scale(item->getBoundingBox().center(), 1.7f, 1.7f);
        error += step("a scaling");
        QVERIFY2(error.isEmpty(), qPrintable(error));
        ++n;
    }
    QVERIFY(n > 10);
    for (QGraphicsItem* item : scene.items()) {
        scene.removeItem(item);
        delete item;
    }
    for (const QRectF& box : qAsConst(boxes))
        QVERIFY(scene.items(box).isEmpty());
}

QTEST_MAIN(tst_SceneIndex)
#include "tst_sceneindex.moc"
