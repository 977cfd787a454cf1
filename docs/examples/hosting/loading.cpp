// Loading the plug-in, handing it the template collection and creating
// items: through the plug-in's factory, and directly from the library.

#include "example.h"

#include <IVelPlugin.h>
#include <IVelPrimitiveItem.h>
#include <VelDisciplineItem.h>
#include <VelTemplateMetadata.h>

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QJsonObject>
#include <QPluginLoader>

using example::check;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString pluginFile = example::pluginFile();
    const QString collectionFile = example::collectionFile();
    QGraphicsScene scene;

    //! [load]
    QPluginLoader loader(pluginFile); // <plugindir>/libveldiscipline_plugin.so
    auto* plugin = qobject_cast<IVelPlugin*>(loader.instance());
    if (!plugin)
        qFatal("%s", qPrintable(loader.errorString()));

    QFile file(collectionFile); // <templatesdir>/samples.xml, or the host's own
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        qFatal("the template collection does not read");
    plugin->setTemplateCollection(document.documentElement()); // the plug-in keeps the document alive

    IVelPrimitiveItem* made = nullptr;
    plugin->createPrimitiveItem(QStringLiteral("VelChemistryShaobei"), QJsonObject(), &made);
    // null for a type that the collection does not contain
    //! [load]
    check(made != nullptr, "the factory makes a beaker");

    //! [ownership]
    // The caller owns what the factory made until a scene takes it: a scene
    // deletes its items with itself, and deleting an item takes it off its scene.
    auto* item = qobject_cast<VelDisciplineItem*>(made->getObject());
    scene.addItem(item);
    //! [ownership]
    check(item && item->scene() == &scene, "the item is on the scene");
    check(item->getItemType() == QStringLiteral("VelChemistryShaobei"), "the item has its type");

    IVelPrimitiveItem* unknown = made;
    plugin->createPrimitiveItem(QStringLiteral("NoSuchType"), QJsonObject(), &unknown);
    check(unknown == nullptr, "an unknown type makes nothing");

    //! [metadata]
    QStringList shelves;
    for (const VelTemplateMetadata::Type& type : VelTemplateMetadata::read(document.documentElement())) {
        const QString name = type.displayTitle(QStringLiteral("zh")); // "烧杯", else "Beaker", else the id
        const QString tip = type.displayDescription(QStringLiteral("en"));
        const QString point = type.controlPointTitle(QStringLiteral("DEP0"), QStringLiteral("en")); // "liquid level"
        shelves << type.categoryPath().join(QLatin1Char('/')) + QLatin1Char(':') + name + QLatin1Char(':') + tip +
                       QLatin1Char(':') + point; // {"Chemistry", "Vessels"} joined: a palette's section
    }
    //! [metadata]
    check(shelves.first() ==
              QString::fromUtf8("Chemistry/Vessels:烧杯:") +
                  QStringLiteral(
                      "A glass beaker with a pouring lip, for holding, mixing and heating liquids.:liquid level"),
          "the first type is the beaker, by its words");

    //! [direct]
    auto* spring = new VelDisciplineItem(document.documentElement(), QStringLiteral("VelPhysicsTanHuang"));
    spring->directCreateItem({}); // the type's default size: template size x 2.5
    scene.addItem(spring);        // the scene deletes it with itself
    //! [direct]
    check(std::abs(spring->getBoundingBox().width() - 40) < 1e-3, "a direct spring is 2.5 x 16 units wide");

    // Items go before the document that their template lives in.
    scene.clear();
    return example::result("loading");
}
