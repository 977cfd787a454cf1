/*
 * Turns mouse, keyboard, touchpad and clipboard input into edits of the board's items, and draws
 * frames and handles over them. A press picks a gesture, moves change the items directly through
 * followEdit(), and the release lets finishEdit() compare them with the records taken by
 * beginEdit() and put the differences on the undo stack. Keyboard edits go the same way, record,
 * change, commit(), within one call. Handles are computed afresh from the board for hit tests and
 * for painting, so the two agree. Handles live in view pixels and edits in board units, with
 * toBoard() leading from one to the other.
 */
#include "VelBoardView.h"

#include "IVelPrimitiveItem.h"
#include "VelBoardClipboard.h"
#include "VelBoardScene.h"
#include "VelBoardSnap.h"
#include "VelBoardViewAccessible.h"
#include "VelPrimitiveItemImpl.h"
#include "VelTransformCode.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QGraphicsItem>
#include <QHelpEvent>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineF>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QScrollBar>
#include <QToolTip>
#include <QTransform>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtMath>

#include <cmath>

namespace {

// View pixels: the turning handle's distance from the frame.
constexpr qreal rotationHandleOffset = 32;
// A scaling step is refused below this frame side, in board units.
constexpr qreal smallestFrameSide = 24;
// Reshaping looks for the limit of a refused step in at most this many
// library steps, enough to come within a quarter pixel on a long drag.
constexpr int maxBisectionSteps = 14;
// Screen pixels: compared with a board length multiplied by the zoom.
constexpr qreal bisectionResolution = 0.25;
constexpr qreal angleSnapDegrees = 15;
// The same as the grid step, so a copy lies on the grid just as its source does.
constexpr qreal pasteOffset = 20;
constexpr qreal keyboardTurnDegrees = 15;
constexpr double keyboardScaleStep = 1.1;
// One notch is 120 units of the wheel's angle.
constexpr double wheelZoomPerNotch = 1.2;

const QString deleteProperty = QStringLiteral("ID_VEL_ITEM_DELETE");

// The middle between opposite corners, which holds for a turned frame too. Needs at least three
// corners; boardFrame() hands out four.
QPointF centreOf(const QPolygonF& frame)
{
    return (frame.at(0) + frame.at(2)) / 2;
}

// In (-180, 180]. As y grows downwards, positive angles run clockwise on the screen: (0, 1) gives
// 90.
qreal angleOf(const QPointF& v)
{
    return qRadiansToDegrees(std::atan2(v.y(), v.x()));
}

// The record keeps radians. A record without the value counts as not turned.
double rotationDegrees(const VelBoardRecord& record)
{
    return qRadiansToDegrees(record.state.value(QLatin1String("Plinth_RotationAngle")).toDouble());
}

// An angle in [0, 360), as the readout shows it.
double shownAngle(double degrees)
{
    // fmod keeps the sign of its first argument, so -30 stays -30 here and becomes 330 below.
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360;
    // 359.6 would be printed without decimals as 360, so it is shown as 0.
    return std::round(a) >= 360 ? 0 : a;
}

} // namespace

VelBoardView::VelBoardView(VelBoardScene* board_, QWidget* parent) : QGraphicsView(board_, parent), board(board_)
{
    VelBoardViewAccessible::install();
    setRenderHint(QPainter::Antialiasing);
    // Items announce every change of their extent: only what changed is
    // repainted, and the board's own overlay says where it was and is.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setDragMode(QGraphicsView::NoDrag);
    // zoomAbout() moves the scroll bars itself to hold a point still; an anchor of Qt's would
    // shift the view a second time.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button pressed as well, since updateHover() lives on them.
    viewport()->setMouseTracking(true);
    viewport()->grabGesture(Qt::PinchGesture);
    // The focused point is kept by name only. It survives a change of selection when the new
    // current item has a point of the same name, so code that wants none must clear it itself.
    connect(board, &VelBoardScene::selectionChanged, this, [this] {
        if (!board->controlPoints(board->selectedKey()).contains(focusPoint))
            focusPoint.clear();
        updateOverlay();
    });
    // The hovered handle may belong to an item that has changed or gone, so it is forgotten until
    // the next mouse move finds one.
    connect(board, &VelBoardScene::itemsChanged, this, [this] {
        hovered.reset();
        updateOverlay();
    });
}

void VelBoardView::setCreationType(const QString& type)
{
    createType = type;
    updateCursor();
}

// Includes the scroll position as well as the zoom, so it maps board units to the same view
// positions that mouse events carry.
QMatrix VelBoardView::viewMatrix() const
{
    const QTransform t = viewportTransform();
    return QMatrix(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}

QPointF VelBoardView::toBoard(const QPointF& viewPosition) const
{
    return viewportTransform().inverted().map(viewPosition);
}

// A locked item offers no transform at all, and neither does a key without an item. After a true
// result board->item(key) is not null, which nudgeSelection() and rotateSelection() rely on.
bool VelBoardView::offers(int key, int transform) const
{
    IVelPrimitiveItem* item = board->item(key);
    return item && !board->isLocked(key) && item->getSupportTransform().contains(transform);
}

// Asks the item's own list of properties of `kind`; the lock is not looked at here.
bool VelBoardView::offersProperty(int key, int kind, const QString& property) const
{
    IVelPrimitiveItem* item = board->item(key);
    if (!item)
        return false;
    const QVector<VelEditProperty> offered = item->getProperty(kind);
    return std::any_of(offered.begin(), offered.end(),
                       [&property](const VelEditProperty& entry) { return entry.id == property; });
}

// The item's frame in board units, or nothing unless it has exactly four corners. Callers index
// the corners without checking, so this test must stay. Corners 0 and 1 are the ends of the edge
// that carries the turning handle, and corner 2 lies opposite corner 0.
std::optional<QPolygonF> VelBoardView::boardFrame(int key) const
{
    IVelPrimitiveItem* item = board->item(key);
    if (!item)
        return std::nullopt;
    const QPolygonF corners = item->getParameters(QStringLiteral("GroupInitPoints")).value<QPolygonF>();
    if (corners.size() != 4)
        return std::nullopt;
    return corners;
}

// Only the current item's frame, in view pixels; selectionBox() covers the whole selection, in
// board units.
std::optional<QPolygonF> VelBoardView::selectionFrame() const
{
    const std::optional<QPolygonF> frame = boardFrame(board->selectedKey());
    if (!frame)
        return std::nullopt;
    return viewportTransform().map(*frame);
}

// Upright bounds around the selected frames, so a turned item counts with the box around its
// corners. Null when no selected item has a frame.
QRectF VelBoardView::selectionBox() const
{
    QRectF box;
    for (int key : board->selectedKeys()) {
        if (const std::optional<QPolygonF> frame = boardFrame(key))
            box = box.isNull() ? frame->boundingRect() : box.united(frame->boundingRect());
    }
    return box;
}

// One pivot for the whole selection: several items turn as a group about the middle of their
// common box, not each about its own.
QPointF VelBoardView::selectionCentre() const
{
    const QList<int> keys = board->selectedKeys();
    if (keys.size() == 1) {
        if (const std::optional<QPolygonF> frame = boardFrame(keys.first()))
            return centreOf(*frame);
    }
    return selectionBox().center();
}

// Where the turning handle stands, in view pixels. There is one only when every selected item can
// be turned, so rotateSelection() also uses it as its permission check.
std::optional<QPointF> VelBoardView::rotationHandle() const
{
    const QList<int> keys = board->selectedKeys();
    if (keys.isEmpty())
        return std::nullopt;
    for (int key : keys) {
        if (!offers(key, Plinth::TransformRotate))
            return std::nullopt;
    }
    if (keys.size() > 1) {
        // A group has no direction of its own: its handle always stands straight above the common
        // box.
        const QRectF box = viewportTransform().mapRect(selectionBox());
        return QPointF(box.center().x(), box.top() - rotationHandleOffset);
    }
    const std::optional<QPolygonF> frame = selectionFrame();
    if (!frame)
        return std::nullopt;
    const QPointF top = (frame->at(0) + frame->at(1)) / 2;
    // The handle lies on the line from the centre through the middle of the top edge and so turns
    // with the item. In a frame 100 pixels high that edge is 50 from the centre and the handle 82.
    QLineF outward(centreOf(*frame), top);
    // A frame without height gives a line without direction, whose length cannot be set, so one
    // pointing up takes its place.
    if (outward.length() <= 0)
        outward = QLineF(top, top + QPointF(0, -1));
    outward.setLength(outward.length() + rotationHandleOffset);
    return outward.p2();
}

// Scaling is offered for a single item only; the handle sits on corner 2 of its frame, in view
// pixels.
std::optional<QPointF> VelBoardView::scaleHandle() const
{
    if (board->selectedKeys().size() != 1 || !offers(board->selectedKey(), Plinth::TransformScale))
        return std::nullopt;
    const std::optional<QPolygonF> frame = selectionFrame();
    if (!frame)
        return std::nullopt;
    return frame->at(2);
}

QVector<VelBoardHandles::Handle> VelBoardView::controlPointHandles(int key) const
{
    QVector<VelBoardHandles::Handle> list;
    IVelPrimitiveItem* item = board->item(key);
    if (!item || board->isLocked(key))
        return list;
    for (const QString& name : board->controlPoints(key)) {
        // Points are kept and picked in board units; only the finished handle is mapped to the
        // view.
        const QPointF p = item->getParameters(name).toPointF();
        // The item's own pick says whether the point takes drags now.
        if (item->isPickAdjusters(p).isEmpty())
            continue;
        list.append({VelBoardHandles::Kind::ControlPoint, key, name, viewportTransform().map(p)});
    }
    return list;
}

std::optional<QPointF> VelBoardView::controlPointHandle(int key, const QString& name) const
{
    for (const VelBoardHandles::Handle& handle : controlPointHandles(key)) {
        if (handle.name == name)
            return handle.centre;
    }
    return std::nullopt;
}

// The one list behind hit tests, painting and the repaint area. The rotate and scale handles carry
// the current item's key and an empty name, while control points carry the key of their own item.
QVector<VelBoardHandles::Handle> VelBoardView::handles() const
{
    QVector<VelBoardHandles::Handle> list;
    const int current = board->selectedKey();
    if (const std::optional<QPointF> p = rotationHandle())
        list.append({VelBoardHandles::Kind::Rotate, current, QString(), *p});
    if (const std::optional<QPointF> p = scaleHandle())
        list.append({VelBoardHandles::Kind::Scale, current, QString(), *p});
    for (int key : board->selectedKeys())
        list += controlPointHandles(key);
    // The item under the pointer shows its points without being selected, so that one press can
    // drag them. Selected items are left out because their points are in the list already, and
    // while an item is being created none are offered.
    if (hoveredKey >= 0 && !board->isSelected(hoveredKey) && createType.isEmpty())
        list += controlPointHandles(hoveredKey);
    return list;
}

std::optional<VelBoardHandles::Handle> VelBoardView::handleAt(const QPointF& viewPosition) const
{
    const QVector<VelBoardHandles::Handle> all = handles();
    // The pointer leads into the local list, so the handle is copied before the list goes.
    if (const VelBoardHandles::Handle* found = VelBoardHandles::at(all, viewPosition))
        return *found;
    return std::nullopt;
}

// ---------------------------------------------------------------- zoom

double VelBoardView::zoom() const
{
    // One matrix entry is enough, because zoomAbout() and fitBoard() set the same plain scale on
    // both axes.
    return transform().m11();
}

void VelBoardView::zoomAbout(double factor, const QPointF& viewPosition)
{
    // A NaN would pass through the clamp below and leave the view with a useless transform.
    if (!std::isfinite(factor))
        return;
    factor = std::clamp(factor, minZoom, maxZoom);
    // The board point under `viewPosition` has to be read before the new scale is set.
    const QPointF anchor = toBoard(viewPosition);
    setTransform(QTransform::fromScale(factor, factor));
    // The new scale has moved that point, and scrolling by the same distance brings it back: from
    // x 100 to x 120 means 20 more on the scroll bar. At the end of a scroll bar's range the point
    // can still drift.
    const QPointF shifted = viewportTransform().map(anchor) - viewPosition;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(shifted.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(shifted.y()));
    viewport()->update();
    emit zoomChanged(zoom());
}

void VelBoardView::setZoom(double factor)
{
    zoomAbout(factor, QPointF(viewport()->rect().center()));
}

void VelBoardView::fitBoard()
{
    const QRectF area = sceneRect();
    if (area.isEmpty())
        return;
    // The size without scroll bars, which a fitted board does not need.
    const QSizeF room = maximumViewportSize();
    // The tighter axis decides: room of 1000 by 600 for a board of 2000 by 1000 gives 0.5 and 0.6,
    // and 0.5 shows all of it.
    const double factor = std::min(room.width() / area.width(), room.height() / area.height());
    setTransform(QTransform::fromScale(std::clamp(factor, minZoom, maxZoom), std::clamp(factor, minZoom, maxZoom)));
    centerOn(area.center());
    viewport()->update();
    emit zoomChanged(zoom());
}

// ---------------------------------------------------------------- events

bool VelBoardView::event(QEvent* event)
{
    // Caught here because QWidget's own event handling would use Tab to move the focus before
    // keyPressEvent() saw it.
    if (event->type() == QEvent::KeyPress) {
        // Tab walks the board's control points instead of the window's widgets.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (key->modifiers() & Qt::ControlModifier)) {
            // Ctrl+Tab leaves the board for the window's other widgets.
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        // On an empty board there is nothing to walk, so Tab falls through and moves the focus as
        // in other widgets.
        if (tab && !board->keys().isEmpty()) {
            keyPressEvent(key);
            return true;
        }
    } else if (event->type() == QEvent::ShortcutOverride) {
        // Escape first ends what the board is doing, then reaches the window.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver Escape as a key press to this view instead of
        // firing a shortcut. The conditions match what keyPressEvent() can end: a focused point,
        // or a selection while no creation type is set.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            (!focusPoint.isEmpty() || (createType.isEmpty() && !board->selectedKeys().isEmpty()))) {
            event->accept();
            return true;
        }
    }
    return QGraphicsView::event(event);
}

bool VelBoardView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<VelBoardHandles::Handle> handle = handleAt(help->pos());
        // Away from the handles, a tip left from an earlier one is taken down.
        if (!handle) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QString text;
        switch (handle->kind) {
        case VelBoardHandles::Kind::ControlPoint:
            text = board->controlPointTitle(handle->key, handle->name);
            break;
        case VelBoardHandles::Kind::Rotate:
            text = tr("Rotate (Shift: steps of 15°)");
            break;
        case VelBoardHandles::Kind::Scale:
            text = tr("Scale");
            break;
        }
        // The handle's rectangle goes along, so the tip disappears as soon as the pointer leaves
        // the handle.
        QToolTip::showText(help->globalPos(), text, viewport(), VelBoardHandles::extent(*handle).toAlignedRect());
        return true;
    }
    case QEvent::Gesture: {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // The factor is relative to the previous step of the pinch, so it is multiplied onto
            // the present zoom.
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                zoomAbout(zoom() * pinch->scaleFactor(), viewport()->mapFromGlobal(pinch->centerPoint().toPoint()));
            gestures->accept(pinch);
            return true;
        }
        break;
    }
    case QEvent::NativeGesture: {
        auto* native = static_cast<QNativeGestureEvent*>(event);
        if (native->gestureType() == Qt::ZoomNativeGesture) {
            // The value is an increment: 0.05 enlarges the present zoom by five percent.
            zoomAbout(zoom() * (1 + native->value()), native->localPos());
            return true;
        }
        break;
    }
    case QEvent::Leave:
        // Without this the points of the last hovered item would stay on show after the pointer
        // has left.
        if (hoveredKey >= 0 || hovered) {
            hoveredKey = -1;
            hovered.reset();
            updateOverlay();
        }
        break;
    default:
        break;
    }
    return QGraphicsView::viewportEvent(event);
}

void VelBoardView::mousePressEvent(QMouseEvent* event)
{
    // A second button during a gesture is swallowed; starting another one would overwrite the
    // records that the running one needs for its undo step.
    if (gesture != Gesture::None) {
        event->accept();
        return;
    }
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld)) {
        gesture = Gesture::Pan;
        lastView = event->pos();
        updateCursor();
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF position = toBoard(event->localPos());
    pressPosition = position;
    if (!createType.isEmpty()) {
        gesture = Gesture::Create;
        board->startCreation(createType, event->localPos(), viewMatrix());
        // The board may refuse to start. The gesture then ends at once, so that later moves count
        // as hovering.
        if (!board->isCreating())
            gesture = Gesture::None;
        return;
    }

    // With Shift or Ctrl the handles are passed over: the press changes the selection or starts a
    // band that adds to it.
    const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (!adding) {
        if (const std::optional<VelBoardHandles::Handle> handle = handleAt(event->localPos())) {
            const VelBoardHandles::Handle chosen = *handle;
            switch (chosen.kind) {
            case VelBoardHandles::Kind::ControlPoint: {
                // The item of the point becomes the current one, which the keys then move.
                QList<int> keys = board->isSelected(chosen.key) ? board->selectedKeys() : QList<int>();
                keys.removeAll(chosen.key);
                keys.append(chosen.key);
                board->setSelection(keys);
                controlPoint = chosen.name;
                focusPoint = chosen.name;
                // The distance between the pointer and the point's centre is kept through the
                // drag; otherwise the point would jump to the pointer on the first move.
                grabOffset = toBoard(chosen.centre) - position;
                beginEdit(Gesture::Reshape, {chosen.key}, position);
                return;
            }
            case VelBoardHandles::Kind::Rotate:
                beginEdit(Gesture::Rotate, board->selectedKeys(), position);
                return;
            case VelBoardHandles::Kind::Scale:
                beginEdit(Gesture::Scale, {chosen.key}, position);
                return;
            }
        }
        // Zoomed in, the item's own reach is wider than the handle's.
        const int current = board->selectedKey();
        if (current >= 0 && !board->isLocked(current)) {
            const QString name = board->item(current)->isPickAdjusters(position);
            if (!name.isEmpty()) {
                controlPoint = name;
                focusPoint = name;
                grabOffset = board->item(current)->getParameters(name).toPointF() - position;
                beginEdit(Gesture::Reshape, {current}, position);
                return;
            }
        }
    }

    const int hit = board->keyAt(position);
    if (adding) {
        if (hit >= 0) {
            QList<int> keys = board->selectedKeys();
            // A toggle: removeAll() returns how many it removed, and 0 means that the item was not
            // selected and is added.
            if (!keys.removeAll(hit))
                keys.append(hit);
            board->setSelection(keys);
            return;
        }
    } else if (hit >= 0) {
        QList<int> keys = board->selectedKeys();
        if (keys.contains(hit)) {
            // The pressed item becomes the current one; the others stay.
            keys.removeAll(hit);
            keys.append(hit);
        } else {
            keys = {hit};
        }
        board->setSelection(keys);
        QList<int> movable;
        // Locked items and those that offer no moving stay selected but are left where they are.
        for (int key : qAsConst(keys)) {
            if (offers(key, Plinth::TransformSelect))
                movable.append(key);
        }
        // With nothing to move the gesture stays None, and the press has only changed the
        // selection.
        if (!movable.isEmpty())
            beginEdit(Gesture::Move, movable, position);
        return;
    }
    // A plain press on the empty board clears the selection at once; with Shift or Ctrl it is kept
    // for the band to add to.
    if (!adding)
        board->select(-1);
    gesture = Gesture::RubberBand;
    bandAdds = adding;
    pressView = event->pos();
    // Starts at one pixel, so a release without a move is still under the smallest band and counts
    // as a click.
    band = QRect(pressView, QSize(1, 1));
    updateOverlay();
}

void VelBoardView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    switch (gesture) {
    case Gesture::None:
        updateHover(event->localPos());
        return;
    case Gesture::Create:
        board->continueCreation(event->localPos());
        break;
    case Gesture::Pan: {
        // The scroll bars go against the pointer, so the board seems held by it. Scrolling
        // repaints the viewport in scrollContentsBy(), so no overlay update is needed after it.
        const QPoint d = event->pos() - lastView;
        lastView = event->pos();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
        return;
    }
    case Gesture::RubberBand:
        // Normalised because the drag may run up or to the left, which would give negative sizes.
        band = QRect(pressView, event->pos()).normalized();
        break;
    default:
        followEdit(toBoard(event->localPos()), event->modifiers());
        break;
    }
    updateOverlay();
}

void VelBoardView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    switch (gesture) {
    case Gesture::None:
        event->ignore();
        return;
    case Gesture::Create:
        // The release of another button does not end the creation.
        if (event->button() != Qt::LeftButton)
            return;
        gesture = Gesture::None;
        board->finishCreation(event->localPos());
        emit creationFinished();
        break;
    case Gesture::Pan:
        gesture = Gesture::None;
        break;
    case Gesture::RubberBand: {
        gesture = Gesture::None;
        // A click on the empty board is no band: it selects nothing.
        constexpr int smallestBand = 3;
        // Both sides must be under three pixels to count as a click, so a long, thin band still
        // selects. A click leaves the area empty, and only the keys kept by Shift or Ctrl remain.
        const QRectF area = band.width() < smallestBand && band.height() < smallestBand
                                ? QRectF()
                                : viewportTransform().inverted().mapRect(QRectF(band));
        QList<int> keys = bandAdds ? board->selectedKeys() : QList<int>();
        for (int key : board->keys()) {
            const std::optional<QPolygonF> frame = boardFrame(key);
            // Touching is enough: an item need not lie wholly inside the band. The test uses the
            // box around a turned frame, not the frame itself.
            if (frame && !area.isEmpty() && area.intersects(frame->boundingRect()) && !keys.contains(key))
                keys.append(key);
        }
        band = QRect();
        board->setSelection(keys);
        break;
    }
    default:
        if (event->button() != Qt::LeftButton)
            return;
        // The release may come at a place that no move reported, so the items are brought there
        // before the edit is closed.
        followEdit(toBoard(event->localPos()), event->modifiers());
        finishEdit();
        break;
    }
    updateCursor();
    updateOverlay();
}

void VelBoardView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Touchpads and fine wheels send parts of a notch: 60 units are half a notch and zoom by
        // the root of 1.2, about 1.095. With a power, equal turns in and out cancel.
        const double notches = event->angleDelta().y() / 120.0;
        if (notches != 0)
            zoomAbout(zoom() * std::pow(wheelZoomPerNotch, notches), event->position());
        event->accept();
        return;
    }
    // Without Ctrl a wheel or a two-finger swipe pans the board.
    QGraphicsView::wheelEvent(event);
}

void VelBoardView::keyPressEvent(QKeyEvent* event)
{
    // Board units, so a key press moves an item further on the screen when zoomed in.
    const qreal step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    QPointF offset;
    switch (event->key()) {
    case Qt::Key_Space:
        // Holding the key repeats it; only the first press has anything to change.
        if (!event->isAutoRepeat()) {
            spaceHeld = true;
            updateCursor();
        }
        return;
    case Qt::Key_Left:
        offset = QPointF(-step, 0);
        break;
    case Qt::Key_Right:
        offset = QPointF(step, 0);
        break;
    case Qt::Key_Up:
        offset = QPointF(0, -step);
        break;
    case Qt::Key_Down:
        offset = QPointF(0, step);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        walkControlPoints(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    case Qt::Key_Escape:
        // Escape peels off one layer at a time: the focused point, then the selection. With
        // neither left it is ignored and goes on to the parent widget.
        if (!focusPoint.isEmpty()) {
            focusPoint.clear();
            updateOverlay();
        } else if (!board->selectedKeys().isEmpty()) {
            board->select(-1);
        } else {
            event->ignore();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a type to create, Enter leaves the switch with a null offset and so reaches
        // QGraphicsView below.
        if (createType.isEmpty() || isBusy())
            break;
        createAtCentre();
        return;
    case Qt::Key_BracketLeft:
        rotateSelection(-keyboardTurnDegrees);
        return;
    case Qt::Key_BracketRight:
        rotateSelection(keyboardTurnDegrees);
        return;
    case Qt::Key_Minus:
        // With Ctrl this is not a scaling key; the null offset passes it on to QGraphicsView.
        if (event->modifiers() & Qt::ControlModifier)
            break;
        scaleSelection(1 / keyboardScaleStep);
        return;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        if (event->modifiers() & Qt::ControlModifier)
            break;
        scaleSelection(keyboardScaleStep);
        return;
    default:
        break;
    }
    // A null offset means that no arrow key was pressed. Arrows with nothing selected go to
    // QGraphicsView too, where they scroll the board.
    if (offset.isNull() || isBusy() || board->selectedKeys().isEmpty()) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    event->accept();
    // A focused point takes the arrows before its item does.
    if (!focusPoint.isEmpty())
        moveFocusedPoint(offset);
    else
        nudgeSelection(offset);
}

void VelBoardView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key sends repeated releases as well; only the real one ends panning.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld = false;
        updateCursor();
        return;
    }
    QGraphicsView::keyReleaseEvent(event);
}

void VelBoardView::contextMenuEvent(QContextMenuEvent* event)
{
    const int hit = board->keyAt(toBoard(event->pos()));
    // Ignored events go on to the parent widget, which may have a menu of its own.
    if (hit < 0 || !itemMenu || isBusy()) {
        event->ignore();
        return;
    }
    // A right click inside the selection keeps it whole; one outside it selects the item that was
    // hit.
    if (!board->isSelected(hit))
        board->select(hit);
    itemMenu->popup(event->globalPos());
    event->accept();
}

void VelBoardView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // The overlay is drawn in view coordinates: it does not scroll along.
    viewport()->update();
    // The whole viewport is being repainted, so the overlay's present place becomes the one that
    // the next updateOverlay() has to clear. The rectangle is built from the board, hence the
    // check for a scene.
    if (scene())
        lastOverlay = overlayRect().toAlignedRect();
}

// ---------------------------------------------------------------- gestures

QMap<int, VelBoardRecord> VelBoardView::recordsOf(const QList<int>& keys) const
{
    // Keys without an item are dropped, so the map can be smaller than `keys`.
    QMap<int, VelBoardRecord> records;
    for (int key : keys) {
        if (board->item(key))
            records.insert(key, board->record(key));
    }
    return records;
}

// Sets up what followEdit() and finishEdit() work from. It has to run before any item is changed,
// since `before` becomes the old state of the undo step, and for Reshape `controlPoint` must
// already be set.
void VelBoardView::beginEdit(Gesture kind, const QList<int>& keys, const QPointF& position)
{
    gesture = kind;
    editedKeys = keys;
    before = recordsOf(keys);
    last = position;
    appliedOffset = QPointF();
    appliedTurn = 0;
    // Moves snap the drawings' edges, not the frames around them.
    movedBox = QRectF();
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        // Read as x, y, width, height in the item's own coordinates, then mapped to the board for
        // the common box.
        const QJsonArray b = it->state.value(QLatin1String("Plinth_BoundingBox")).toArray();
        QRectF box(b.at(0).toDouble(), b.at(1).toDouble(), b.at(2).toDouble(), b.at(3).toDouble());
        if (QGraphicsItem* graphics = board->graphicsItem(it.key()))
            box = graphics->sceneTransform().mapRect(box);
        movedBox = movedBox.isNull() ? box : movedBox.united(box);
    }
    // Fixed for the whole gesture: read again at each step, it would wander with the items it
    // turns or scales. An item's own frame is preferred, and the selection's centre stands in for
    // a group or a missing frame.
    pivot = keys.size() == 1 && boardFrame(keys.first()) ? centreOf(*boardFrame(keys.first())) : selectionCentre();
    // The readout and the steps of Shift follow the current item's angle, or the first recorded
    // one's when the current item is not among those edited.
    startAngle = before.isEmpty() ? 0 : rotationDegrees(before.value(board->selectedKey(), before.first()));
    if (kind == Gesture::Reshape) {
        // The first point of the segment that reshapeTowards() searches when a step is refused.
        if (IVelPrimitiveItem* item = board->item(keys.first()))
            accepted = item->getParameters(controlPoint).toPointF();
    }
    if (kind == Gesture::Rotate)
        readout = QStringLiteral("%1°").arg(shownAngle(startAngle), 0, 'f', 0);
}

// Moves a point by one library step and tells whether the step was taken, judged by where the
// point is afterwards, since the setter's result is not used.
bool VelBoardView::takeStep(IVelPrimitiveItem* item, const QString& name, const QPointF& target)
{
    const QPointF from = item->getParameters(name).toPointF();
    item->setParameters(name, target);
    ++dragSteps;
    // A refused step is undone by the library: the point stays where it
    // was, up to the rounding of the matrices it passes through.
    constexpr qreal unmoved = 1e-3;
    // A target no further than the tolerance from the start counts as taken; the point has no way
    // to show a move there, and the search would treat it as a limit.
    return QLineF(item->getParameters(name).toPointF(), from).length() > unmoved ||
           QLineF(from, target).length() <= unmoved;
}

// Brings a point to `target`, or as near as the library allows on the straight line from the last
// accepted position. Most of the cost lies in the steps, so the search runs only after the full
// step has been refused.
void VelBoardView::reshapeTowards(IVelPrimitiveItem* item, const QString& name, const QPointF& target)
{
    const QPointF from = accepted;
    if (takeStep(item, name, target)) {
        accepted = target;
        return;
    }
    // The farthest position on the segment that the library takes: each try
    // is one step, which the library either takes or undoes.
    const qreal length = QLineF(from, target).length() * zoom();
    // Fractions of the segment: `taken` is the furthest known to be accepted, with 0 standing for
    // the starting position, and `refused` is the nearest known to fail. The limit is sought
    // between them.
    qreal taken = 0;
    qreal refused = 1;
    // Each try halves the gap: for 100 pixels it takes nine tries to get from 100 to about 0.2.
    // Fourteen halvings bring up to 4096 pixels down to a quarter pixel.
    for (int i = 0; i < maxBisectionSteps && (refused - taken) * length > bisectionResolution; ++i) {
        const qreal middle = (taken + refused) / 2;
        if (takeStep(item, name, from + (target - from) * middle))
            taken = middle;
        else
            refused = middle;
    }
    // The requested position is kept, not the one that the item reports, so the next segment
    // starts from there. If no try was taken this is the old position again.
    accepted = from + (target - from) * taken;
}

void VelBoardView::followEdit(const QPointF& position, Qt::KeyboardModifiers modifiers)
{
    // The release repeats the position of the last move, and there is nothing left to do for it.
    if (editedKeys.isEmpty() || position == last)
        return;
    // Screen pixels turned into board units: 8 pixels are 4 units at zoom 2, so snapping feels
    // alike at each zoom.
    const qreal reach = VelBoardSnap::reachPixels / zoom();
    switch (gesture) {
    case Gesture::Reshape: {
        IVelPrimitiveItem* item = board->item(editedKeys.first());
        if (!item)
            return;
        QPointF target = position + grabOffset;
        if (snapping)
            target = VelBoardSnap::snapPoint(target, reach);
        reshapeTowards(item, controlPoint, target);
        break;
    }
    case Gesture::Move: {
        // Measured from the press, not from the last move, so that snapping always judges the
        // pointer's whole way and an item can leave a grid line again.
        QPointF offset = position - pressPosition;
        if (snapping && !movedBox.isNull())
            offset = VelBoardSnap::snapOffset(movedBox, offset, reach);
        // Only the part not yet applied is moved: with a total of 20 and 12 applied, the items go
        // 8 further.
        const QPointF d = offset - appliedOffset;
        if (d.isNull())
            break;
        for (int key : qAsConst(editedKeys)) {
            if (IVelPrimitiveItem* item = board->item(key))
                item->translate(float(d.x()), float(d.y()));
        }
        appliedOffset = offset;
        break;
    }
    case Gesture::Rotate: {
        // The difference is brought into [-180, 180]: from 170 to -170 degrees it is -340, which
        // becomes a turn of 20 instead of nearly a full one back.
        const double turn = std::remainder(angleOf(position - pivot) - angleOf(pressPosition - pivot), 360.0);
        double target = startAngle + turn;
        // Shift rounds the resulting angle, not the turn: starting at 10 with a turn of 12 gives
        // 22, which goes to 15, so the item turns by 5.
        if (modifiers & Qt::ShiftModifier)
            target = std::round(target / angleSnapDegrees) * angleSnapDegrees;
        // Like a move, only the remainder still to be turned is applied, by the shorter way round.
        const double needed = std::remainder(target - startAngle - appliedTurn, 360.0);
        if (std::abs(needed) > 1e-9) {
            for (int key : qAsConst(editedKeys)) {
                if (IVelPrimitiveItem* item = board->item(key))
                    item->rotate(pivot, float(needed));
            }
            appliedTurn += needed;
        }
        readout = QStringLiteral("%1°").arg(shownAngle(startAngle + appliedTurn), 0, 'f', 0);
        break;
    }
    case Gesture::Scale: {
        const int key = editedKeys.first();
        IVelPrimitiveItem* item = board->item(key);
        const qreal from = QLineF(pivot, last).length();
        const qreal to = QLineF(pivot, position).length();
        // Close to the pivot the quotient of the distances would leap, so distances under one unit
        // are not used as a base.
        if (!item || from < 1)
            return;
        const qreal factor = to / from;
        const std::optional<QPolygonF> frame = boardFrame(key);
        const qreal side =
            frame ? std::min(QLineF(frame->at(0), frame->at(1)).length(), QLineF(frame->at(1), frame->at(2)).length())
                  : 0;
        // A step that would make the shorter side less than 24 is refused: 30 times 0.7 is 21.
        // Growing is not held back by this, so a frame that is already smaller can still be
        // enlarged.
        if (!std::isfinite(factor) || factor <= 0 || (factor < 1 && side * factor < smallestFrameSide))
            return;
        // The framework scales about a centre in item coordinates.
        QGraphicsItem* graphics = board->graphicsItem(key);
        const QPointF centre = graphics ? graphics->transform().inverted().map(pivot) : pivot;
        item->scale(centre, float(factor), float(factor));
        break;
    }
    default:
        return;
    }
    // The returns above leave `last` alone. For scaling, the next factor is therefore measured
    // from the last position used, and a refused step does not get lost from the proportion.
    last = position;
}

// Names the step for the undo history. Several items get a count with the plural form of the
// language, and a single item its title where it has one. Reshape reads `controlPoint`, which must
// still name the point that was moved.
QString VelBoardView::undoText(Gesture kind, const QList<int>& keys) const
{
    if (keys.size() > 1) {
        const int n = keys.size();
        switch (kind) {
        case Gesture::Move:
            return tr("Move %n items", nullptr, n);
        case Gesture::Rotate:
            return tr("Rotate %n items", nullptr, n);
        case Gesture::Scale:
            return tr("Scale %n items", nullptr, n);
        default:
            break;
        }
    }
    // In the teacher's words where the template gives titles.
    const int key = keys.isEmpty() ? -1 : keys.first();
    const QString title = board->titleOf(key, kind == Gesture::Reshape ? controlPoint : QString());
    switch (kind) {
    case Gesture::Reshape:
        return title.isEmpty() ? tr("Drag %1").arg(controlPoint) : tr("Move %1").arg(title);
    case Gesture::Move:
        return title.isEmpty() ? tr("Move") : tr("Move %1").arg(title);
    case Gesture::Rotate:
        return title.isEmpty() ? tr("Rotate") : tr("Rotate %1").arg(title);
    case Gesture::Scale:
        return title.isEmpty() ? tr("Scale") : tr("Scale %1").arg(title);
    default:
        return QString();
    }
}

// Compares the items with their records from before the edit and pushes what differs. The items
// already hold their new state at this point.
void VelBoardView::commit(const QMap<int, VelBoardRecord>& saved, const QString& text)
{
    QList<std::pair<int, VelBoardRecord>> changes;
    for (auto it = saved.constBegin(); it != saved.constEnd(); ++it) {
        // An item may have gone since its record was taken.
        if (!board->item(it.key()))
            continue;
        const VelBoardRecord after = board->record(it.key());
        // A press and release without a change leaves the history as it was.
        if (after != it.value())
            changes.append({it.key(), after});
    }
    if (changes.isEmpty())
        return;
    QUndoStack* history = board->undoStack();
    // Several changes are bound together, so that one undo takes back the whole gesture.
    if (changes.size() > 1)
        history->beginMacro(text);
    for (const auto& [key, after] : qAsConst(changes))
        board->pushChange(key, saved.value(key), after, text);
    if (changes.size() > 1)
        history->endMacro();
}

void VelBoardView::finishEdit()
{
    const Gesture kind = gesture;
    // The gesture's state is cleared before commit(), so whatever the push sets off finds the view
    // idle. Kind, keys and records are moved into locals for that.
    gesture = Gesture::None;
    const QList<int> keys = editedKeys;
    editedKeys.clear();
    readout.clear();
    const QMap<int, VelBoardRecord> saved = std::move(before);
    before.clear();
    commit(saved, undoText(kind, keys));
}

// ---------------------------------------------------------------- keyboard and clipboard

void VelBoardView::nudgeSelection(const QPointF& offset)
{
    if (isBusy())
        return;
    QList<int> keys;
    for (int key : board->selectedKeys()) {
        if (offers(key, Plinth::TransformSelect))
            keys.append(key);
    }
    // Taken before the items move, as commit() compares against it. Key steps are not snapped, so
    // an item can be placed between grid lines.
    const QMap<int, VelBoardRecord> saved = recordsOf(keys);
    for (int key : qAsConst(keys))
        board->item(key)->translate(float(offset.x()), float(offset.y()));
    commit(saved, undoText(Gesture::Move, keys));
    updateOverlay();
}

// Turns the selection about its common centre by a fixed step. The handle check ensures that each
// selected item exists and can be turned.
void VelBoardView::rotateSelection(double degrees)
{
    if (isBusy() || !rotationHandle())
        return;
    const QList<int> keys = board->selectedKeys();
    // Read once before the loop: turning the first item would already shift the centre of the
    // group.
    const QPointF centre = selectionCentre();
    const QMap<int, VelBoardRecord> saved = recordsOf(keys);
    for (int key : keys)
        board->item(key)->rotate(centre, float(degrees));
    commit(saved, undoText(Gesture::Rotate, keys));
    updateOverlay();
}

void VelBoardView::scaleSelection(double factor)
{
    const int key = board->selectedKey();
    if (isBusy() || !scaleHandle())
        return;
    const std::optional<QPolygonF> frame = boardFrame(key);
    if (!frame)
        return;
    const qreal side =
        std::min(QLineF(frame->at(0), frame->at(1)).length(), QLineF(frame->at(1), frame->at(2)).length());
    // The same lower limit as for dragging the scale handle.
    if (factor < 1 && side * factor < smallestFrameSide)
        return;
    const QMap<int, VelBoardRecord> saved = recordsOf({key});
    QGraphicsItem* graphics = board->graphicsItem(key);
    const QPointF centre = centreOf(*frame);
    // The item scales about a point in its own coordinates, so the centre is taken back through
    // its transform.
    board->item(key)->scale(graphics ? graphics->transform().inverted().map(centre) : centre, float(factor),
                            float(factor));
    commit(saved, undoText(Gesture::Scale, {key}));
    updateOverlay();
}

void VelBoardView::createAtCentre()
{
    // A tap in the middle of what the view shows: the type's default size.
    const QPointF centre = QRectF(viewport()->rect()).center();
    // Start and finish at the same view position go through the same calls as a mouse click in
    // creation mode.
    board->startCreation(createType, centre, viewMatrix());
    if (!board->isCreating())
        return;
    board->finishCreation(centre);
    emit creationFinished();
    updateOverlay();
}

// Tells a screen reader which part of the board now has the focus. Nothing is built when no
// assistive tool is listening.
void VelBoardView::announceFocus()
{
    if (!QAccessible::isActive())
        return;
    // The cast relies on the interface for this view being the one that the constructor installed.
    auto* canvas = static_cast<VelBoardViewAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (QAccessibleInterface* focused = canvas ? canvas->focusChild() : nullptr) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

// Walks one round through the board: an item, its points in order, then the next item. Backwards
// it goes from the first point to the item itself, and from there to the last point of the item
// before.
void VelBoardView::walkControlPoints(bool forward)
{
    if (isBusy())
        return;
    const QList<int> keys = board->keys();
    if (keys.isEmpty())
        return;
    int current = board->selectedKey();
    // With nothing selected the walk enters at the first item, or at the last when going back.
    if (current < 0) {
        board->select(forward ? keys.first() : keys.last());
        focusPoint.clear();
        updateOverlay();
        announceFocus();
        return;
    }
    QStringList names;
    for (const VelBoardHandles::Handle& handle : controlPointHandles(current))
        names.append(handle.name);
    // -1 when the item itself has the focus, so going forward reaches index 0, its first point.
    const int at = names.indexOf(focusPoint);
    if (forward && at + 1 < names.size()) {
        focusPoint = names.at(at + 1);
    } else if (!forward && at > 0) {
        focusPoint = names.at(at - 1);
    } else if (!forward && at == 0) {
        focusPoint.clear();
    } else {
        // Past the item's last point, or back before the item: the next item.
        const int index = keys.indexOf(current);
        // Adding size - 1 steps back by one without a negative remainder: from index 0 of 3 it
        // gives 2, the last item.
        current = keys.at((index + (forward ? 1 : keys.size() - 1)) % keys.size());
        board->select(current);
        // Needed even after the change of selection, which keeps the name when the new item has a
        // point called the same.
        focusPoint.clear();
        if (!forward) {
            const QVector<VelBoardHandles::Handle> points = controlPointHandles(current);
            if (!points.isEmpty())
                focusPoint = points.last().name;
        }
    }
    updateOverlay();
    announceFocus();
}

// Moves the focused point by one library step, without snapping and without the search that a drag
// makes for the limit.
void VelBoardView::moveFocusedPoint(const QPointF& offset)
{
    const int key = board->selectedKey();
    IVelPrimitiveItem* item = board->item(key);
    if (!item || board->isLocked(key) || focusPoint.isEmpty())
        return;
    const QMap<int, VelBoardRecord> saved = recordsOf({key});
    item->setParameters(focusPoint, item->getParameters(focusPoint).toPointF() + offset);
    ++dragSteps;
    // undoText() takes the point's name from here.
    controlPoint = focusPoint;
    commit(saved, undoText(Gesture::Reshape, {key}));
    updateOverlay();
}

void VelBoardView::selectAll()
{
    board->setSelection(board->keys());
}

void VelBoardView::copySelection()
{
    QVector<VelBoardRecord> records;
    // Goes through the board's keys, not the selection's, so the copies keep the order of the
    // board whatever order they were selected in.
    for (int key : board->keys()) {
        if (board->isSelected(key))
            records.append(board->record(key));
    }
    if (records.isEmpty())
        return;
    QMimeData* data = VelBoardClipboard::encode(records);
    // Lets paste() recognise these items as its own last copy. Read before the clipboard takes
    // over the data object.
    pastedFrom = data->data(VelBoardClipboard::mimeType());
    pasteCount = 0;
    QGuiApplication::clipboard()->setMimeData(data);
}

// The copy comes first, since it reads the selected items that the deletion removes. Items that
// offer no deleting are copied but stay.
void VelBoardView::cutSelection()
{
    copySelection();
    deleteSelection();
}

void VelBoardView::paste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QVector<VelBoardRecord> records = VelBoardClipboard::decode(data);
    if (records.isEmpty())
        return;
    // Each paste of the same items lands a step further, so none hides another.
    const QByteArray content = VelBoardClipboard::toJson(records);
    // After a copy the first paste lands 20 units away on both axes and the second 40. Other
    // content starts again at 20.
    pasteCount = content == pastedFrom ? pasteCount + 1 : 1;
    pastedFrom = content;
    pasteRecords(records, QPointF(pasteOffset, pasteOffset) * pasteCount, tr("Paste"));
}

// Leaves the clipboard and the paste counter untouched.
void VelBoardView::duplicateSelection()
{
    QVector<VelBoardRecord> records;
    for (int key : board->keys()) {
        if (board->isSelected(key))
            records.append(board->record(key));
    }
    pasteRecords(records, QPointF(pasteOffset, pasteOffset), tr("Duplicate"));
}

// Adds the records as new items in one undo step and selects them. Nothing happens during a
// gesture.
void VelBoardView::pasteRecords(const QVector<VelBoardRecord>& records, const QPointF& offset, const QString& text)
{
    if (isBusy() || records.isEmpty())
        return;
    QList<std::pair<int, VelBoardRecord>> added;
    QStringList refused;
    for (const VelBoardRecord& record : records) {
        // A key is reserved only for a record that could be placed, and a refused type is listed
        // once however many records have it.
        if (const std::optional<VelBoardRecord> placed = board->moved(record, offset))
            added.append({board->reserveKey(), *placed});
        else if (!refused.contains(record.type))
            refused.append(record.type);
    }
    // A refusal does not stop the others: those that could be placed are still pasted.
    if (!refused.isEmpty())
        emit pasteRefused(refused);
    if (added.isEmpty())
        return;
    QUndoStack* history = board->undoStack();
    history->beginMacro(text);
    QList<int> keys;
    for (const auto& [key, record] : qAsConst(added)) {
        // No state before means a new item; deleteSelection() passes no state after in the same
        // way.
        board->pushChange(key, std::nullopt, record, text);
        keys.append(key);
    }
    history->endMacro();
    board->setSelection(keys);
}

void VelBoardView::deleteSelection()
{
    if (isBusy())
        return;
    QList<int> keys;
    for (int key : board->selectedKeys()) {
        // The item decides through its own menu whether it may be deleted; others in the selection
        // are passed over.
        if (offersProperty(key, Plinth::VelPrimitiveItemImpl::PropertyMenu, deleteProperty))
            keys.append(key);
    }
    if (keys.isEmpty())
        return;
    QUndoStack* history = board->undoStack();
    if (keys.size() > 1)
        history->beginMacro(tr("Delete"));
    for (int key : qAsConst(keys))
        board->pushChange(key, board->record(key), std::nullopt, tr("Delete"));
    if (keys.size() > 1)
        history->endMacro();
}

// ---------------------------------------------------------------- hover and painting

void VelBoardView::updateHover(const QPointF& viewPosition)
{
    const int key = createType.isEmpty() ? board->keyAt(toBoard(viewPosition)) : -1;
    const std::optional<VelBoardHandles::Handle> handle = createType.isEmpty() ? handleAt(viewPosition) : std::nullopt;
    // Presence is compared first, so `hovered` is read only when both exist. The centre counts as
    // well, because a handle that has moved must be painted anew.
    const bool changed = key != hoveredKey || handle.has_value() != hovered.has_value() ||
                         (handle && (!(*handle == *hovered) || handle->centre != hovered->centre));
    hoveredKey = key;
    hovered = handle;
    updateCursor();
    if (changed)
        updateOverlay();
}

// The first match wins: a running pan, the held space key, creation mode, a handle, then an item
// that can be moved. Whoever changes one of these states has to call this afterwards.
void VelBoardView::updateCursor()
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (gesture == Gesture::Pan) {
        shape = Qt::ClosedHandCursor;
    } else if (spaceHeld) {
        shape = Qt::OpenHandCursor;
    } else if (!createType.isEmpty()) {
        shape = Qt::CrossCursor;
    } else if (hovered) {
        viewport()->setCursor(VelBoardHandles::cursor(hovered->kind));
        return;
    } else if (hoveredKey >= 0 && offers(hoveredKey, Plinth::TransformSelect)) {
        shape = Qt::SizeAllCursor;
    }
    viewport()->setCursor(shape);
}

// The area in view pixels that drawForeground() paints on. Whatever is added there must be counted
// here too, or it would be cut off or leave traces, since only the reported area is repainted.
QRectF VelBoardView::overlayRect() const
{
    QRectF area;
    for (int key : board->selectedKeys()) {
        if (const std::optional<QPolygonF> frame = boardFrame(key))
            area = area.united(viewportTransform().map(*frame).boundingRect());
    }
    if (board->selectedKeys().size() > 1)
        area = area.united(viewportTransform().mapRect(selectionBox()));
    if (const std::optional<QPointF> handle = rotationHandle()) {
        const qreal r = VelBoardHandles::highlightedDiameter;
        area = area.united(QRectF(*handle - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        // Room for the angle label, which stands to the right of the turning handle and a little
        // above it.
        if (!readout.isEmpty())
            area = area.united(QRectF(*handle + QPointF(0, -60), QSizeF(140, 80)));
    }
    for (const VelBoardHandles::Handle& handle : handles())
        area = area.united(VelBoardHandles::extent(handle));
    if (!band.isNull())
        area = area.united(QRectF(band));
    // A margin for pen widths and smoothed edges, which reach past the shapes.
    return area.adjusted(-4, -4, 4, 4);
}

void VelBoardView::updateOverlay()
{
    const QRect now = overlayRect().toAlignedRect();
    // The old place is repainted along with the new one, which wipes the overlay from where it
    // was.
    QRegion region(now);
    region += lastOverlay;
    viewport()->update(region);
    lastOverlay = now;
}

void VelBoardView::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsView::drawBackground(painter, rect);
    painter->save();
    QPen pen(QColor(232, 236, 242));
    // One pixel wide at each zoom, so the grid does not thicken when the board is enlarged.
    pen.setCosmetic(true);
    painter->setPen(pen);
    const qreal step = VelBoardSnap::gridStep;
    // Starts on the grid line at or before the edge: 47 gives 40 and -5 gives -20. Partial
    // repaints thus draw the same lines as a full one.
    for (qreal x = std::floor(rect.left() / step) * step; x <= rect.right(); x += step)
        painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    for (qreal y = std::floor(rect.top() / step) * step; y <= rect.bottom(); y += step)
        painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    painter->restore();
}

void VelBoardView::drawForeground(QPainter* painter, const QRectF& rect)
{
    QGraphicsView::drawForeground(painter, rect);
    // Handles keep their size on the screen: drawn in view coordinates.
    painter->save();
    painter->resetTransform();
    const QColor accent = VelBoardHandles::accent();
    const bool contrast = VelBoardHandles::highContrast();
    // Solid: Qt's thin-line stroker restarts a dash pattern where a partial
    // repaint clips the line, and the pieces would not meet.
    QColor frameColour = accent;
    if (!contrast)
        frameColour.setAlpha(150);
    QPen pen(frameColour, contrast ? 2 : 1);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const QList<int> keys = board->selectedKeys();
    for (int key : keys) {
        if (const std::optional<QPolygonF> frame = boardFrame(key))
            painter->drawPolygon(viewportTransform().map(*frame));
    }
    // Where the stem of the turning handle begins: the middle of the top edge, chosen as in
    // rotationHandle() so that the two ends fit together.
    QPointF top;
    if (keys.size() > 1) {
        const QRectF box = viewportTransform().mapRect(selectionBox());
        painter->drawRect(box);
        top = QPointF(box.center().x(), box.top());
    } else if (const std::optional<QPolygonF> frame = selectionFrame()) {
        top = (frame->at(0) + frame->at(1)) / 2;
    }
    pen.setColor(accent);
    painter->setPen(pen);
    const std::optional<QPointF> turning = rotationHandle();
    if (turning)
        painter->drawLine(top, *turning);
    // A locked item has no handles; a small filled square on corner 1 of its frame marks it
    // instead.
    if (keys.size() == 1 && board->isLocked(keys.first())) {
        if (const std::optional<QPolygonF> frame = selectionFrame()) {
            painter->setBrush(accent);
            painter->drawRect(QRectF(frame->at(1) - QPointF(5, 5), QSizeF(10, 10)));
        }
    }

    const int current = board->selectedKey();
    for (const VelBoardHandles::Handle& handle : handles()) {
        VelBoardHandles::Look look = VelBoardHandles::Look::Normal;
        if (handle.kind == VelBoardHandles::Kind::ControlPoint && !board->isSelected(handle.key))
            look = VelBoardHandles::Look::Faint;
        // Hover and keyboard focus override the faint look, so a point of an unselected item also
        // lights up under the pointer.
        if ((hovered && *hovered == handle) ||
            (handle.key == current && !focusPoint.isEmpty() && handle.name == focusPoint))
            look = VelBoardHandles::Look::Highlighted;
        VelBoardHandles::paint(painter, handle, look);
    }

    // The readout is filled only while the mouse turns something and is emptied by finishEdit().
    if (turning && !readout.isEmpty()) {
        const QFontMetricsF metrics(painter->font());
        QRectF label = metrics.boundingRect(readout).adjusted(-6, -3, 6, 3);
        label.moveBottomLeft(*turning + QPointF(VelBoardHandles::hitDiameter / 2, -4));
        painter->setPen(Qt::NoPen);
        painter->setBrush(contrast ? QGuiApplication::palette().color(QPalette::Window) : QColor(20, 30, 50, 220));
        painter->drawRoundedRect(label, 4, 4);
        painter->setPen(contrast ? QGuiApplication::palette().color(QPalette::WindowText) : QColor(Qt::white));
        painter->drawText(label, Qt::AlignCenter, readout);
    }

    if (!band.isNull()) {
        QColor fill = accent;
        fill.setAlpha(40);
        painter->setPen(QPen(accent, 1));
        painter->setBrush(fill);
        // Half a pixel inwards on each side, so the one-pixel outline falls on the band's own
        // outermost pixels.
        painter->drawRect(QRectF(band).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter->restore();
    Q_UNUSED(rect);
}
