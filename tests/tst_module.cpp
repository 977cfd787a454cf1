// The discipline module: item creation through the host's plug-in and the
// three touch operations.

#include "testutil.h"

#include "VelBoardContext.h"
#include "VelDisciplinePlugin.h"
#include "VelModuleDiscipline.h"
#include "VelPlugin.h"

#include <QGraphicsScene>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>

using testutil::collectionOf;
using testutil::parseCollection;

namespace {

// Drives the discipline module through press, move and release as a host would, and checks what it
// creates, where the item lands, how large it gets and when it is announced. Board joins scene,
// context, plug-in and module; RecordingPlugin notes each request and then makes a real item or
// none. A gesture is performTouchStart, then moves, then performTouchEnd, and the tests read the
// current item, the scene and a spy on sigAddItemToSelection. The last test uses the library's own
// plug-in with the sample templates instead.
const QString rectTemplate = QStringLiteral(
    R"(<rect id="r" x="0" y="0" width="40" height="20"/><logic><build id="b" process="SAME_r"/></logic>)");

} // namespace

// Records what the module asks for; creates items of every type, or none.
class RecordingPlugin : public Plinth::VelPlugin
{
    Q_OBJECT

public:
    // Answers through the out-parameter. The request is noted before the decision to create, so a
    // test can tell a request that yielded nothing from one that was never sent.
    void createPrimitiveItem(const QString& itemType, const QJsonObject& data, IVelPrimitiveItem** item) override
    {
        types << itemType;
        objects << data;
        *item = createNothing ? nullptr : new VelDisciplineItem(getTemplateCollection(), itemType);
    }

    QStringList types;
    QList<QJsonObject> objects;
    // True plays a plug-in that does not know the type: the module then gets a null item.
    bool createNothing = false;
};

namespace {

// Members are destroyed in reverse order, so the module goes before the plug-in and context it was
// given, and the context before the scene whose address it holds. Keep that order when adding
// members.
struct Board
{
    // Filled by parseCollection and kept as long as the board, because the plug-in works on an
    // element of this tree.
    QDomDocument document;
    QGraphicsScene scene;
    Plinth::VelBoardContext context{&scene};
    RecordingPlugin plugin;
    VelModuleDiscipline module;

    explicit Board(const QString& type = QStringLiteral("T"))
    {
        // QSignalSpy stores signal arguments as QVariant and needs the pointer type registered
        // under the name used in the signal. It has to happen before a test makes its spy;
        // repeating it for each board does no harm.
        qRegisterMetaType<IVelPrimitiveItem*>("IVelPrimitiveItem*");
        // The collection holds one entry whose id is the given type, and the module is told to
        // create that same id, so the lookup succeeds whatever name a test picks.
        plugin.setTemplateCollection(parseCollection(collectionOf(type, rectTemplate), document));
        module.setPlugin(&plugin);
        module.setBoardContext(&context);
        module.setModuleCreateItemID(type);
    }
};

} // namespace

class tst_Module : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void nothingToCreateWith_data();
    void nothingToCreateWith();
    void gesture();
    void templateSizeOnTap_data();
    void templateSizeOnTap();
    void viewMatrix();
    void twoStarts();
    void outsideGesture();
    void unknownType();
    void pluginObject_data();
    void pluginObject();
    void libraryFactory();
};

void tst_Module::construction()
{
    VelModuleDiscipline module;
    QCOMPARE(module.getCursor().shape(), Qt::CrossCursor);
    QVERIFY(!module.getCurrentItem());
    QVERIFY(!module.getBoardContext());
    // qt_metacast takes a class name or an interface id. The module must answer to its own two and
    // give null for the item interface, which it does not implement.
    QVERIFY(module.qt_metacast("VelModuleDiscipline"));
    QVERIFY(module.qt_metacast(IVelModule_iid));
    QVERIFY(!module.qt_metacast(IVelPrimitiveItem_iid));
    QCOMPARE(qobject_cast<IVelModule*>(&module), static_cast<IVelModule*>(&module));
    // Goes from QObject to the interface by a run-time cast and back by getObject, and must end at
    // the object it started from.
    QCOMPARE(qobject_cast<IVelModule*>(static_cast<QObject*>(&module))->getObject(), &module);
}

void tst_Module::nothingToCreateWith_data()
{
    QTest::addColumn<int>("missing");
    QTest::newRow("no board context") << 0;
    QTest::newRow("context without a board") << 1;
    QTest::newRow("no plug-in") << 2;
}

// A complete board loses one link: 0 takes the context away, 1 gives a context made without a
// scene, 2 takes the plug-in away. The whole gesture must then pass without effect.
void tst_Module::nothingToCreateWith()
{
    QFETCH(int, missing);
    Board board;
    Plinth::VelBoardContext empty;
    if (missing == 0)
        board.module.setBoardContext(nullptr);
    else if (missing == 1)
        board.module.setBoardContext(&empty);
    else
        board.module.setPlugin(nullptr);
    QSignalSpy spy(&board.module, &Plinth::VelModule::sigAddItemToSelection);

    board.module.performTouchStart(QPointF(10, 10), {});
    QVERIFY(!board.module.getCurrentItem());
    board.module.performTouchMove(QPointF(80, 80), {});
    board.module.performTouchEnd(QPointF(80, 80), {});
    QVERIFY(!board.module.getCurrentItem());
    QCOMPARE(spy.count(), 0);
    QVERIFY(board.scene.items().isEmpty());
    // In the two context cases the plug-in is still in place, so an empty list shows that the
    // module looks for a board before it asks for an item.
    QVERIFY(board.plugin.types.isEmpty());
}

void tst_Module::gesture()
{
    Board board;
    QSignalSpy spy(&board.module, &Plinth::VelModule::sigAddItemToSelection);
    board.module.performTouchStart(QPointF(10, 10), {});
    IVelPrimitiveItem* created = board.module.getCurrentItem();
    QVERIFY(created);
    QCOMPARE(board.plugin.types, QStringList{QStringLiteral("T")});
    QCOMPARE(created->getItemType(), QStringLiteral("T"));

    auto* graphics = qobject_cast<QGraphicsItem*>(created->getObject());
    QVERIFY(graphics);
    QCOMPARE(graphics->scene(), &board.scene);
    // Slot 0 of the graphics item's data carries the interface pointer, so code that holds just a
    // QGraphicsItem can find its way back to it.
    QCOMPARE(graphics->data(0).value<IVelPrimitiveItem*>(), created);
    // The mutex is held for the one call only.
    QVERIFY(Plinth::VelPrimitiveItem::s_graphicsItemSetDataMutex.tryLock());
    // A successful tryLock has taken the mutex. It is static and shared by all items, so leaving
    // it locked would block whoever locks it next.
    Plinth::VelPrimitiveItem::s_graphicsItemSetDataMutex.unlock();

    auto* item = qobject_cast<VelDisciplineItem*>(created->getObject());
    QVERIFY(item);
    VEL_COMPARE_POINT(item->getBoundingBox().topLeft(), QPointF(10, 10));
    board.module.performTouchMove(QPointF(60, 60), {});
    board.module.performTouchMove(QPointF(110, 110), {});
    // The drag covers 100 by 100, but the 40 x 20 template keeps its 2:1 ratio: width 100 gives
    // height 50.
    QVERIFY(testutil::fuzzyEqual(item->getBoundingBox(), QRectF(10, 10, 100, 50)));
    // Moves resize the item without announcing it; the signal waits for the release.
    QCOMPARE(spy.count(), 0);

    board.module.performTouchEnd(QPointF(110, 110), {});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<IVelPrimitiveItem*>(), created);
    // The release ends the module's hold on the item, yet the item stays in the scene with the
    // size of the last move.
    QVERIFY(!board.module.getCurrentItem());
    QCOMPARE(board.scene.items().size(), 1);
    QVERIFY(testutil::fuzzyEqual(item->getBoundingBox(), QRectF(10, 10, 100, 50)));
}

void tst_Module::templateSizeOnTap_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<QRectF>("box");
    // The spring's factor is 2.5; the template is 40 x 20. A tap leaves the
    // drawing 2 units wide at the press, then scales it about its centre.
    QTest::newRow("tap") << false << QPointF(100, 100) << QRectF(98.5, 99.25, 5, 2.5);
    // 40 x 2.5 = 100 and 20 x 2.5 = 50. The 2 x 1 drawing left by the tap has its centre at (101,
    // 100.5), so the corner is 101 - 50 = 51 and 100.5 - 25 = 75.5.
    QTest::newRow("tap, template size") << true << QPointF(100, 100) << QRectF(51, 75.5, 100, 50);
    // The release is 10 board units off in both directions, 20 in view coordinates, and still
    // counts as a tap; the box is the same as for a steady one.
    QTest::newRow("wobbly tap, template size") << true << QPointF(110, 90) << QRectF(51, 75.5, 100, 50);
    // A drag sets the size by itself: 100 wide from the press and 50 high by the ratio. Neither
    // the factor nor the option changes it.
    QTest::newRow("drag") << false << QPointF(200, 200) << QRectF(100, 100, 100, 50);
    QTest::newRow("drag, template size") << true << QPointF(200, 200) << QRectF(100, 100, 100, 50);
}

void tst_Module::templateSizeOnTap()
{
    QFETCH(bool, option);
    QFETCH(QPointF, release);
    QFETCH(QRectF, box);
    // The type name brings the factor of 2.5; the drawing is the same rectangle as for T.
    Board board(QStringLiteral("VelPhysicsTanHuang"));
    QVERIFY(!board.module.getTemplateSizeOnTap());
    board.module.setTemplateSizeOnTap(option);
    QCOMPARE(board.module.getTemplateSizeOnTap(), option);
    board.context.setViewMatrix(QMatrix(2, 0, 0, 2, 30, 40));
    const QMatrix view = board.context.getViewMatrix();
    // Touch positions are given in view coordinates. The matrix scales by 2 and shifts by (30,
    // 40), so (100, 100) is sent as (230, 240) and the rows can stay in board units.
    board.module.performTouchStart(view.map(QPointF(100, 100)), {});
    auto* item = qobject_cast<VelDisciplineItem*>(board.module.getCurrentItem()->getObject());
    QVERIFY(item);
    board.module.performTouchMove(view.map(release), {});
    board.module.performTouchEnd(view.map(release), {});
    QVERIFY2(testutil::fuzzyEqual(item->getBoundingBox(), box), qPrintable(QStringLiteral("%1, %2, %3 x %4")
                                                                               .arg(item->getBoundingBox().x())
                                                                               .arg(item->getBoundingBox().y())
                                                                               .arg(item->getBoundingBox().width())
                                                                               .arg(item->getBoundingBox().height())));
}

void tst_Module::viewMatrix()
{
    Board board;
    board.context.setViewMatrix(QMatrix(2, 0, 0, 2, 100, 50));
    // The module has to undo the matrix: (120 - 100) / 2 = 10 and (70 - 50) / 2 = 10.
    board.module.performTouchStart(QPointF(120, 70), {});
    auto* item = qobject_cast<VelDisciplineItem*>(board.module.getCurrentItem()->getObject());
    QVERIFY(item);
    VEL_COMPARE_POINT(item->getBoundingBox().topLeft(), QPointF(10, 10));
    // Maps back to (110, 60), so the box is 100 wide and, by the ratio, 50 high.
    board.module.performTouchMove(QPointF(320, 170), {});
    QVERIFY(testutil::fuzzyEqual(item->getBoundingBox(), QRectF(10, 10, 100, 50)));
    board.module.performTouchEnd(QPointF(320, 170), {});
}

void tst_Module::twoStarts()
{
    Board board;
    QSignalSpy spy(&board.module, &Plinth::VelModule::sigAddItemToSelection);
    board.module.performTouchStart(QPointF(10, 10), {});
    // A QPointer turns null when its object is destroyed, so it can show that the second start
    // deletes the unfinished item rather than just forgetting it.
    QPointer<QObject> first = board.module.getCurrentItem()->getObject();
    board.module.performTouchStart(QPointF(50, 50), {});
    QVERIFY(first.isNull());
    IVelPrimitiveItem* second = board.module.getCurrentItem();
    QVERIFY(second);
    QCOMPARE(board.scene.items().size(), 1);
    board.module.performTouchEnd(QPointF(50, 50), {});
    // The abandoned item is never announced; the one signal carries the second item.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<IVelPrimitiveItem*>(), second);
}

void tst_Module::outsideGesture()
{
    Board board;
    QSignalSpy spy(&board.module, &Plinth::VelModule::sigAddItemToSelection);
    // Without a start there is no current item, so a stray move or end must neither create nor
    // announce one.
    board.module.performTouchMove(QPointF(10, 10), {});
    board.module.performTouchEnd(QPointF(10, 10), {});
    QCOMPARE(spy.count(), 0);
    QVERIFY(board.plugin.types.isEmpty());

    board.module.performTouchStart(QPointF(10, 10), {});
    board.module.performTouchEnd(QPointF(10, 10), {});
    // The first end has cleared the current item, which keeps a doubled release from announcing it
    // twice.
    board.module.performTouchEnd(QPointF(10, 10), {});
    QCOMPARE(spy.count(), 1);
}

void tst_Module::unknownType()
{
    Board board;
    board.plugin.createNothing = true;
    QSignalSpy spy(&board.module, &Plinth::VelModule::sigAddItemToSelection);
    board.module.performTouchStart(QPointF(10, 10), {});
    QVERIFY(!board.module.getCurrentItem());
    board.module.performTouchMove(QPointF(80, 80), {});
    board.module.performTouchEnd(QPointF(80, 80), {});
    QCOMPARE(spy.count(), 0);
    QVERIFY(board.scene.items().isEmpty());
    // The start asked once and got nothing; the move and the end do not ask again.
    QCOMPARE(board.plugin.types.size(), 1);
}

void tst_Module::pluginObject_data()
{
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<QJsonObject>("expected");
    // The plug-in gets exactly two entries, fun as a string and type as a number. So "3" becomes
    // 3, a missing or unreadable type becomes 0, a missing fun becomes an empty string, and
    // further keys are dropped.
    QTest::newRow("fun x, type the string 3")
        << QVariantMap{{QStringLiteral("fun"), QStringLiteral("x")}, {QStringLiteral("type"), QStringLiteral("3")}}
        << QJsonObject{{QStringLiteral("fun"), QStringLiteral("x")}, {QStringLiteral("type"), 3}};
    QTest::newRow("missing entries") << QVariantMap()
                                     << QJsonObject{{QStringLiteral("fun"), QString()}, {QStringLiteral("type"), 0}};
    QTest::newRow("type not a number") << QVariantMap{{QStringLiteral("type"), QStringLiteral("three")}}
                                       << QJsonObject{{QStringLiteral("fun"), QString()}, {QStringLiteral("type"), 0}};
    QTest::newRow("other entries stay behind")
        << QVariantMap{{QStringLiteral("fun"), 7}, {QStringLiteral("type"), 2}, {QStringLiteral("colour"), 1}}
        << QJsonObject{{QStringLiteral("fun"), QStringLiteral("7")}, {QStringLiteral("type"), 2}};
}

void tst_Module::pluginObject()
{
    QFETCH(QVariantMap, data);
    QFETCH(QJsonObject, expected);
    Board board;
    board.module.performTouchStart(QPointF(10, 10), data);
    QCOMPARE(board.plugin.objects.size(), 1);
    QCOMPARE(board.plugin.objects.first(), expected);
    // QJsonValue reports any number as a double, so this holds for the fallback 0 as well and
    // rules out a string.
    QVERIFY(board.plugin.objects.first().value(QStringLiteral("type")).isDouble());
    board.module.performTouchEnd(QPointF(10, 10), data);
}

void tst_Module::libraryFactory()
{
    QFile file(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));

    QGraphicsScene scene;
    Plinth::VelBoardContext context(&scene);
    VelDisciplinePlugin plugin;
    plugin.setTemplateCollection(document.documentElement());
    VelModuleDiscipline module;
    module.setPlugin(&plugin);
    module.setBoardContext(&context);
    QSignalSpy spy(&module, &Plinth::VelModule::sigAddItemToSelection);

    module.setModuleCreateItemID(QStringLiteral("VelChemistryShaobei"));
    module.performTouchStart(QPointF(0, 0), {});
    module.performTouchEnd(QPointF(0, 0), {});
    QCOMPARE(spy.count(), 1);
    auto* item = spy.at(0).at(0).value<IVelPrimitiveItem*>();
    QCOMPARE(item->getItemType(), QStringLiteral("VelChemistryShaobei"));
    QVERIFY(qobject_cast<VelDisciplineItem*>(item->getObject())->getEngine()->getEditors().size() > 0);

    // The same module takes a new id between gestures. The real plug-in makes nothing for an
    // unknown one, and the item of the first gesture stays alone in the scene.
    module.setModuleCreateItemID(QStringLiteral("NoSuchType"));
    module.performTouchStart(QPointF(0, 0), {});
    QVERIFY(!module.getCurrentItem());
    QCOMPARE(scene.items().size(), 1);
}

QTEST_MAIN(tst_Module)
#include "tst_module.moc"
