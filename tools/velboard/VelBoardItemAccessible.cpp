/*
 * Presents board items and their control points to screen readers as a tree two levels deep. One
 * class serves both levels: an empty pointName means the item itself, any other name one of its
 * points, and most methods branch on that. An object stores which item or point it stands for and
 * the ids of the children it made; everything else is asked of the view and the scene at each
 * call. Once the view or the item is gone, isValid() is false and text(), rect() and state() fall
 * back to empty or invalid answers.
 */
#include "VelBoardItemAccessible.h"

#include "IVelPrimitiveItem.h"
#include "VelBoardHandles.h"
#include "VelBoardScene.h"
#include "VelBoardView.h"
#include "VelBoardViewAccessible.h"

#include <QGraphicsItem>
#include <QWidget>
#include <QWindow>

VelBoardItemAccessible::VelBoardItemAccessible(VelBoardView* view_, int key, const QString& point)
    : view(view_), itemKey(key), pointName(point)
{}

QStringList VelBoardItemAccessible::points() const
{
    QStringList names;
    if (!view)
        return names;
    // Points for which the view gives no handle are left out, so child numbers count only the rest
    // and may shift from call to call.
    for (const QString& name : view->boardScene()->controlPoints(itemKey)) {
        if (view->controlPointHandle(itemKey, name))
            names.append(name);
    }
    return names;
}

bool VelBoardItemAccessible::isValid() const
{
    if (!view || !view->boardScene() || !view->boardScene()->item(itemKey))
        return false;
    // This asks the scene's full list, not points(): a point without a handle at the moment stays
    // valid, though it is no child and its rect() is empty.
    return pointName.isEmpty() || view->boardScene()->controlPoints(itemKey).contains(pointName);
}

QWindow* VelBoardItemAccessible::window() const
{
    return view ? view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* VelBoardItemAccessible::parent() const
{
    if (!view)
        return nullptr;
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(view);
    if (pointName.isEmpty() || !board)
        return board;
    // The cast depends on the interface registered for a VelBoardView being a
    // VelBoardViewAccessible; whoever changes that registration must change this line.
    return static_cast<VelBoardViewAccessible*>(board)->itemInterface(itemKey);
}

QAccessibleInterface* VelBoardItemAccessible::child(int index) const
{
    if (!pointName.isEmpty())
        return nullptr;
    const QStringList names = points();
    if (index < 0 || index >= names.size())
        return nullptr;
    const QString& name = names.at(index);
    // Children are remembered by name because their index can shift, and by id because Qt owns a
    // registered interface and may delete it. A stale id finds nothing, and the new child then
    // takes its place in the map. Returning the known one keeps a point's identity stable for the
    // screen reader.
    auto it = pointInterfaces.find(name);
    if (it != pointInterfaces.end()) {
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(*it))
            return known;
    }
    auto* made = new VelBoardItemAccessible(view, itemKey, name);
    pointInterfaces.insert(name, QAccessible::registerAccessibleInterface(made));
    return made;
}

int VelBoardItemAccessible::childCount() const
{
    return pointName.isEmpty() ? points().size() : 0;
}

int VelBoardItemAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* other = dynamic_cast<const VelBoardItemAccessible*>(child);
    if (!other || other->itemKey != itemKey || !pointName.isEmpty())
        return -1;
    // Compared by item and name rather than by address, so another object for the same point is
    // found too.
    return points().indexOf(other->pointName);
}

QAccessibleInterface* VelBoardItemAccessible::childAt(int x, int y) const
{
    // x and y are screen coordinates, as rect() is. Where the areas of two points overlap, the
    // first in the list is returned.
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* p = child(i);
        if (p && p->rect().contains(x, y))
            return p;
    }
    return nullptr;
}

QString VelBoardItemAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return QString();
    VelBoardScene* board = view->boardScene();
    switch (kind) {
    case QAccessible::Name:
        return pointName.isEmpty() ? board->typeTitle(itemKey) : board->controlPointTitle(itemKey, pointName);
    case QAccessible::Description:
        return pointName.isEmpty() ? VelBoardView::tr("Apparatus on the board")
                                   : VelBoardView::tr("Control point; the arrow keys move it");
    case QAccessible::Value: {
        const QRect r = rect();
        // An item reports its top left corner and a point its centre, both on the screen, so the
        // value also changes when the view scrolls or zooms.
        const QPoint at = pointName.isEmpty() ? r.topLeft() : r.center();
        return VelBoardView::tr("%1, %2").arg(at.x()).arg(at.y());
    }
    default:
        return QString();
    }
}

QRect VelBoardItemAccessible::rect() const
{
    if (!isValid())
        return QRect();
    QWidget* viewport = view->viewport();
    if (!pointName.isEmpty()) {
        const std::optional<QPointF> at = view->controlPointHandle(itemKey, pointName);
        if (!at)
            return QRect();
        // The area is the one a press takes, not the smaller drawn handle: a centre at (100, 50)
        // gives a square of 40 from (80, 30).
        const qreal r = VelBoardHandles::hitDiameter / 2;
        const QRect local = QRectF(*at - QPointF(r, r), QSizeF(2 * r, 2 * r)).toAlignedRect();
        return QRect(viewport->mapToGlobal(local.topLeft()), local.size());
    }
    QGraphicsItem* graphics = view->boardScene()->graphicsItem(itemKey);
    if (!graphics)
        return QRect();
    // The view maps a rectangle to a polygon, as it may be turned; its bounding box is what can be
    // reported. Only the corner needs mapping to the screen, because that step moves but does not
    // scale.
    const QRect local = view->mapFromScene(graphics->sceneBoundingRect()).boundingRect();
    return QRect(viewport->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role VelBoardItemAccessible::role() const
{
    return pointName.isEmpty() ? QAccessible::Graphic : QAccessible::Indicator;
}

QAccessible::State VelBoardItemAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    VelBoardScene* board = view->boardScene();
    s.focusable = true;
    s.selectable = pointName.isEmpty();
    s.selected = pointName.isEmpty() && board->isSelected(itemKey);
    // One comparison serves both levels: an item's pointName is empty and matches while the view
    // names no focused point. Once a point has the focus, its item no longer reports it.
    s.focused = board->selectedKey() == itemKey && view->focusedControlPoint() == pointName && view->hasFocus();
    s.movable = !board->isLocked(itemKey);
    return s;
}
