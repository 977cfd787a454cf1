// Driving an item on a scene: control points through the parameters and
// by name in scene coordinates, transforms, colours, and keeping a view in
// step with the item.

#include "example.h"

#include <VelDisciplineItem.h>

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>

using example::check;
using example::near;

namespace {

// Stands for whatever the host shows beside the board (a property panel).
struct Panel
{
    int refreshes = 0;
    void refresh() { ++refreshes; }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QFile file(example::collectionFile());
    QDomDocument document;
    check(file.open(QIODevice::ReadOnly) && document.setContent(&file), "the collection reads");
    QGraphicsScene scene;
    auto* item = new VelDisciplineItem(document.documentElement(), QStringLiteral("VelChemistryShaobei"));
    scene.addItem(item);
    Panel panel;

    //! [sync]
    QObject::connect(item, &VelDisciplineItem::changed, [&panel]() { panel.refresh(); }); // once per call
    //! [sync]

    // The liquid level DEP0 sits on the left wall, at (0, 55).
    const QPointF pressPos(2, 57);
    const QPointF movePos(0, 40);
    //! [drag]
    const QString handle = item->isPickAdjusters(pressPos); // "DEP0", or "" when nothing is there
    if (!handle.isEmpty())
        item->setParameters(handle, movePos);                     // once per pointer movement
    const QPointF where = item->getParameters(handle).toPointF(); // the point, same coordinates
    //! [drag]
    check(handle == QStringLiteral("DEP0"), "the level is picked");
    check(near(where, QPointF(0, 40)), "the level follows the pointer");
    check(panel.refreshes == 1, "one notification for the drag step");

    //! [transforms]
    item->translate(300, 200);
    // the same as translate(10, 0): pos() stays (0, 0)
    item->setPos(item->pos() + QPointF(10, 0));
    // turns it about a scene point, clockwise on the screen
    const QPointF centre = item->mapToScene(item->getBoundingBox().center());
    item->rotate(centre, 30);
    // scales it about a point in the item's coordinates
    item->scale(item->getBoundingBox().center(), 1.5f, 1.5f);
    //! [transforms]
    check(item->pos() == QPointF(0, 0), "pos() stays (0, 0)");
    check(near(item->mapToScene(item->getBoundingBox().center()), centre), "turned and scaled in place");

    //! [by-name]
    const QStringList names = item->controlPoints();         // "DEP0", "DEP1": the editors, in order
    const QPointF level = item->controlPoint(names.first()); // scene coordinates
    const bool taken = item->moveControlPoint(names.first(), level + QPointF(0, 1000));
    // false: below the floor, the range check took the step back
    //! [by-name]
    check(!taken, "a level below the floor is refused");
    check(near(item->controlPoint(QStringLiteral("DEP0")), level), "a refused step leaves the level");

    //! [colours]
    item->setColors(QColor(20, 40, 90), QColor(), QColor(70, 150, 235)); // outline, no fill, liquid
    //! [colours]
    check(item->getColorInfo(QStringLiteral("liquid"), QStringLiteral("ArtObj_LiquidColor")) == QColor(70, 150, 235),
          "the liquid colour");
    check(panel.refreshes == 1 + 4 + 1 + 1, "one notification per call");

    scene.clear();
    return example::result("driving");
}
