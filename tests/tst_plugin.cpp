// The loadable plug-in, found and loaded the way a host does it.

#include "IVelPlugin.h"
#include "IVelPrimitiveItem.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonObject>
#include <QPluginLoader>
#include <QTest>

#include <memory>

class tst_Plugin : public QObject
{
    Q_OBJECT

private slots:
    void metaData();
    void createsItems_data();
    void createsItems();
};

void tst_Plugin::metaData()
{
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

    IVelPrimitiveItem* slot = nullptr;
    plugin->createPrimitiveItem(type, QJsonObject{{QStringLiteral("fun"), QString()}, {QStringLiteral("type"), 0}},
                                &slot);
    std::unique_ptr<IVelPrimitiveItem> item(slot);
    QCOMPARE(item != nullptr, known);
    if (!known)
        return;
    QCOMPARE(item->getItemType(), type);
    QObject* object = item->getObject();
    QVERIFY(object->inherits("VelDisciplineItem"));
    QCOMPARE(qobject_cast<IVelPrimitiveItem*>(object), item.get());
    QCOMPARE(item->getParameters(QStringLiteral("Type")).toString(), type);
    QVERIFY(object->qt_metacast("com.vel.Tavola.IVelCoverLayer/1.0"));
}

QTEST_MAIN(tst_Plugin)
#include "tst_plugin.moc"
