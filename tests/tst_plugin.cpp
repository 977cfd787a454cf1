// The loadable plug-in, found and loaded the way a host does it.

#include "IVelPlugin.h"
#include "IVelPrimitiveItem.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonObject>
#include <QPluginLoader>
#include <QRectF>
#include <QTest>

#include <memory>

// Drives the plug-in from outside, through QPluginLoader and the IVelPlugin interface. The
// creating tests follow one path: load, cast the root object, hand over a template collection, ask
// for an item by type id and own what comes back. Qt returns the same root object for the same
// file while it stays loaded, so a collection can outlive the test that set it; each test
// therefore hands over its own before asking for items.
class tst_Plugin : public QObject
{
    Q_OBJECT

private slots:
    void metaData();
    void createsItems_data();
    void createsItems();
    void oneItemPerTypeOfALargeCollection();
    void collectionHandedOverAgain();
};

void tst_Plugin::metaData()
{
    // The metadata is read without creating the root object. The interface id sits at the top
    // level, the plug-in's own JSON one level down under "MetaData".
    QPluginLoader loader(QStringLiteral(VEL_PLUGIN_FILE));
    const QJsonObject meta = loader.metaData();
    QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral(IVelPlugin_iid));
    QCOMPARE(meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Name")).toString(),
             QStringLiteral("VelDiscipline"));
}

void tst_Plugin::createsItems_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("known");
    QTest::newRow("beaker") << "VelChemistryShaobei" << true;
    QTest::newRow("spring") << "VelPhysicsTanHuang" << true;
    QTest::newRow("unknown type") << "VelPhysicsNothing" << false;
    QTest::newRow("type differing in case") << "velchemistryshaobei" << false;
}

void tst_Plugin::createsItems()
{
    QFETCH(QString, type);
    QFETCH(bool, known);
    QPluginLoader loader(QStringLiteral(VEL_PLUGIN_FILE));
    QObject* instance = loader.instance();
    QVERIFY2(instance, qPrintable(loader.errorString()));
    auto* plugin = qobject_cast<IVelPlugin*>(instance);
    QVERIFY(plugin);

    QFile file(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    plugin->setTemplateCollection(document.documentElement());

    // Starts as null because a refused type is recognised by the slot still being null afterwards.
    IVelPrimitiveItem* slot = nullptr;
    plugin->createPrimitiveItem(type, QJsonObject{{QStringLiteral("fun"), QString()}, {QStringLiteral("type"), 0}},
                                &slot);
    // The caller owns the created item; taking it over here frees it even when a later check
    // returns early.
    std::unique_ptr<IVelPrimitiveItem> item(slot);
    QCOMPARE(item != nullptr, known);
    if (!known)
        return;
    QCOMPARE(item->getItemType(), type);
    QObject* object = item->getObject();
    QVERIFY(object->inherits("VelDisciplineItem"));
    // Casting the QObject back must give the very same interface pointer, so both views belong to
    // one object.
    QCOMPARE(qobject_cast<IVelPrimitiveItem*>(object), item.get());
    QCOMPARE(item->getParameters(QStringLiteral("Type")).toString(), type);
    // Asking by interface id string needs no header of that interface.
    QVERIFY(object->qt_metacast("com.vel.Tavola.IVelCoverLayer/1.0"));
}

// Each item once walked the collection twice (the plug-in, then the engine):
// one item of each of 100,000 types would take a quarter of an hour.
void tst_Plugin::oneItemPerTypeOfALargeCollection()
{
    QPluginLoader loader(QStringLiteral(VEL_PLUGIN_FILE));
    auto* plugin = qobject_cast<IVelPlugin*>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    const int types = 100000;
    QString xml = QStringLiteral("<collection>");
    for (int i = 0; i < types; ++i)
        xml += QStringLiteral(R"(<type id="T%1"><rect id="r" width="%1" height="2"/>)"
                              R"(<logic><build id="b" process="SAME_r"/></logic></type>)")
                   .arg(i);
    // A second T7 at the very end, a circle about 2 wide. The first T7 is a rectangle 7 wide, so
    // the two can be told apart by their boxes.
    xml += QStringLiteral(R"(<type id="T7"><circle id="r" r="1"/>)"
                          R"(<logic><build id="b" process="SAME_r"/></logic></type></collection>)");
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    plugin->setTemplateCollection(document.documentElement());
    for (int i = 0; i < types; ++i) {
        IVelPrimitiveItem* slot = nullptr;
        plugin->createPrimitiveItem(QStringLiteral("T%1").arg(i), QJsonObject(), &slot);
        std::unique_ptr<IVelPrimitiveItem> item(slot);
        QVERIFY(item);
        // Samples 11 items: 7, 9980, 19953 and so on up to 99737. The first is the duplicated T7,
        // whose width of at least 7 shows that the circle was not chosen.
        if (i % 9973 == 7) {
            const QRectF box = item->getParameters(QStringLiteral("BoundingBox")).toRectF();
            QVERIFY2(box.width() >= i, qPrintable(QString::number(i)));
        }
    }
}

// A collection edited in place is handed over again, and items follow it.
void tst_Plugin::collectionHandedOverAgain()
{
    QPluginLoader loader(QStringLiteral(VEL_PLUGIN_FILE));
    auto* plugin = qobject_cast<IVelPlugin*>(loader.instance());
    QVERIFY(plugin);
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral(R"(<c><t id="A"><rect id="r" width="5" height="5"/>)"
                                               R"(<logic><build id="b" process="SAME_r"/></logic></t></c>)")));
    plugin->setTemplateCollection(document.documentElement());
    IVelPrimitiveItem* slot = nullptr;
    plugin->createPrimitiveItem(QStringLiteral("B"), QJsonObject(), &slot);
    // "B" is not in the collection yet, so nothing may be created.
    QVERIFY(!slot);
    QDomElement added = document.createElement(QStringLiteral("t"));
    added.setAttribute(QStringLiteral("id"), QStringLiteral("B"));
    document.documentElement().appendChild(added);
    // The document shares its nodes with the element handed over before, but the new entry is only
    // expected to count after this second call.
    plugin->setTemplateCollection(document.documentElement());
    plugin->createPrimitiveItem(QStringLiteral("B"), QJsonObject(), &slot);
    std::unique_ptr<IVelPrimitiveItem> item(slot);
    QVERIFY(item);
    // The first entry of an id is the type, as the engine selects it.
    QDomElement second = document.createElement(QStringLiteral("t"));
    second.setAttribute(QStringLiteral("id"), QStringLiteral("A"));
    document.documentElement().appendChild(second);
    plugin->setTemplateCollection(document.documentElement());
    plugin->createPrimitiveItem(QStringLiteral("A"), QJsonObject(), &slot);
    std::unique_ptr<IVelPrimitiveItem> first(slot);
    QVERIFY(first);
    // The second "A" is empty, so a width of at least 5 comes from the first one's rectangle.
    QVERIFY(first->getParameters(QStringLiteral("BoundingBox")).toRectF().width() >= 5);
}

QTEST_MAIN(tst_Plugin)
#include "tst_plugin.moc"
