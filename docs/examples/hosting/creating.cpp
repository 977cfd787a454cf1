// Creating items by touch through the module: a drag, a tap as the module
// leaves it, and a tap at the template size.

#include "example.h"

#include <IVelPrimitiveItem.h>
#include <VelBoardContext.h>
#include <VelDisciplineItem.h>
#include <VelModuleDiscipline.h>
#include <VelPlugin.h>

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QPluginLoader>

using example::check;

namespace {

QSizeF sizeOf(IVelPrimitiveItem* item)
{
    auto* discipline = item ? qobject_cast<VelDisciplineItem*>(item->getObject()) : nullptr;
    return discipline ? discipline->getBoundingBox().size() : QSizeF();
}

bool near(const QSizeF& a, const QSizeF& b)
{
    return std::abs(a.width() - b.width()) < 0.05 && std::abs(a.height() - b.height()) < 0.05;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QFile file(example::collectionFile());
    QDomDocument document;
    check(file.open(QIODevice::ReadOnly) && document.setContent(&file), "the collection reads");
    QPluginLoader loader(example::pluginFile());
    if (auto* factory = qobject_cast<IVelPlugin*>(loader.instance()))
        factory->setTemplateCollection(document.documentElement());
    QGraphicsScene scene;
    IVelPrimitiveItem* selected = nullptr;
    const QPointF press(100, 100);
    const QPointF pos(180, 400);
    const QPointF release = pos;

    //! [module]
    Plinth::VelBoardContext context(&scene); // the board and its view matrix (identity here)
    VelModuleDiscipline module;
    module.setPlugin(qobject_cast<Plinth::VelPlugin*>(loader.instance())); // the factory
    module.setBoardContext(&context);
    module.setModuleCreateItemID(QStringLiteral("VelPhysicsTanHuang"));
    QObject::connect(&module, &Plinth::VelModule::sigAddItemToSelection,
                     [&selected](IVelPrimitiveItem* item) { selected = item; });

    module.performTouchStart(press, {}); // creates the item and puts it on the board
    module.performTouchMove(pos, {});    // sizes it
    module.performTouchEnd(release, {}); // announces it; the board keeps it
    //! [module]
    check(selected != nullptr, "the dragged spring is announced");
    check(scene.items().size() == 1, "the board holds the dragged spring");
    // 80 by 300 units fits a spring of its template's aspect, 75.4 x 300.
    check(near(sizeOf(selected), QSizeF(75.43, 300)), "the dragged spring fills the dragged rectangle");

    const QPointF tap(500, 100);
    //! [tap]
    module.performTouchStart(tap, {});
    module.performTouchEnd(tap, {});
    // a spring 5 x 19.9 units: 2 units wide, times its type's factor 2.5
    //! [tap]
    check(near(sizeOf(selected), QSizeF(5, 19.89)), "a tap leaves the spring 2 units wide times 2.5");

    //! [tap-template-size]
    module.performTouchStart(tap, {});
    auto* tapped = qobject_cast<VelDisciplineItem*>(module.getCurrentItem()->getObject());
    tapped->scaleDefaultSize(); // back to the template's size before the release
    module.performTouchEnd(tap, {});
    // a spring 40 x 159.1 units: its template size, times 2.5
    //! [tap-template-size]
    check(near(sizeOf(selected), QSizeF(40, 159.08)), "a tap with the template size");

    //! [tap-option]
    module.setTemplateSizeOnTap(true); // the module does the same on every tap
    module.performTouchStart(tap, {});
    module.performTouchEnd(tap, {});
    //! [tap-option]
    check(near(sizeOf(selected), QSizeF(40, 159.08)), "a tap through the module's option");
    check(scene.items().size() == 4, "the board holds every item");

    scene.clear();
    return example::result("creating");
}
