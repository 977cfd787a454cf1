/*
 * Presents the board to assistive technology as a canvas whose children are its items, in the
 * order of the scene's keys. Qt's accessibility layer reaches it through a factory, which
 * install() registers. Child and focus queries both go through itemInterface(), which creates an
 * item's interface on first use and keeps its registration id under the item's key. The key list
 * and selection are read from the scene on each query.
 */
#include "VelBoardViewAccessible.h"

#include "VelBoardItemAccessible.h"
#include "VelBoardScene.h"
#include "VelBoardView.h"

namespace {

QAccessibleInterface* boardFactory(const QString& className, QObject* object)
{
    // The type check comes first because the static_cast below verifies nothing.
    if (className == QLatin1String("VelBoardView") && object && object->isWidgetType())
        return new VelBoardViewAccessible(static_cast<VelBoardView*>(object));
    return nullptr;
}

} // namespace

VelBoardViewAccessible::VelBoardViewAccessible(VelBoardView* view) : QAccessibleWidget(view, QAccessible::Canvas)
{}

void VelBoardViewAccessible::install()
{
    // A local static is initialised once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

VelBoardView* VelBoardViewAccessible::boardView() const
{
    return static_cast<VelBoardView*>(widget());
}

QString VelBoardViewAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return VelBoardView::tr("Board");
    if (kind == QAccessible::Description)
        return VelBoardView::tr("Tab walks the items and their control points; the arrow keys move them.");
    return QAccessibleWidget::text(kind);
}

int VelBoardViewAccessible::childCount() const
{
    return boardView()->boardScene() ? boardView()->boardScene()->keys().size() : 0;
}

QAccessibleInterface* VelBoardViewAccessible::itemInterface(int key) const
{
    VelBoardScene* board = boardView()->boardScene();
    // Checked before the cache, so a remembered id cannot bring back an item that has left the
    // scene.
    if (!board || !board->item(key))
        return nullptr;
    auto it = items.find(key);
    if (it != items.end()) {
        // An id whose interface Qt has deleted yields null; a new one is then made and its id
        // replaces the old.
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(*it))
            return known;
    }
    auto* made = new VelBoardItemAccessible(boardView(), key);
    items.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* VelBoardViewAccessible::child(int index) const
{
    VelBoardScene* board = boardView()->boardScene();
    if (!board || index < 0 || index >= board->keys().size())
        return nullptr;
    return itemInterface(board->keys().at(index));
}

int VelBoardViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* item = dynamic_cast<const VelBoardItemAccessible*>(child);
    VelBoardScene* board = boardView()->boardScene();
    // A control point is a child of its item, not of the board.
    if (!item || !board || !item->point().isEmpty())
        return -1;
    return board->keys().indexOf(item->key());
}

QAccessibleInterface* VelBoardViewAccessible::childAt(int x, int y) const
{
    // Runs backwards: of three overlapping items, index 2 is tried first and wins.
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* item = child(i);
        if (item && item->rect().contains(x, y))
            return item;
    }
    return nullptr;
}

QAccessibleInterface* VelBoardViewAccessible::focusChild() const
{
    VelBoardScene* board = boardView()->boardScene();
    QAccessibleInterface* item = board ? itemInterface(board->selectedKey()) : nullptr;
    if (!item)
        return nullptr;
    const QString point = boardView()->focusedControlPoint();
    // With no focused point, or none that matches, the item itself has the focus.
    for (int i = 0; !point.isEmpty() && i < item->childCount(); ++i) {
        auto* p = static_cast<VelBoardItemAccessible*>(item->child(i));
        if (p && p->point() == point)
            return p;
    }
    return item;
}
