#pragma once

#include "VelBoardHandles.h"
#include "VelBoardRecord.h"

#include <QGraphicsView>
#include <QMap>
#include <QMatrix>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <optional>

class IVelPrimitiveItem;
class QMenu;
class VelBoardScene;

// The board as the teacher works on it. With a type chosen, a press, drag
// and release creates an item through the discipline module; otherwise a
// press on a handle reshapes, turns or scales, one on an item selects it
// and drags the selection along, one on the empty board draws a rubber
// band. Each finished gesture or key press is one undo step, however many
// items it changes.
class VelBoardView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit VelBoardView(VelBoardScene* board, QWidget* parent = nullptr);

    VelBoardScene* boardScene() const { return board; }

    // The type that a press creates; empty for the selection tool.
    void setCreationType(const QString& type);
    QString creationType() const { return createType; }
    // A press has not been released yet.
    bool isBusy() const { return gesture != Gesture::None; }

    // The current item's frame in view coordinates; none when nothing is
    // selected.
    std::optional<QPolygonF> selectionFrame() const;
    // The turning handle of the selection (about the centre of all its
    // items) and the scaling handle of a single selected item; none when an
    // item does not offer that transform.
    std::optional<QPointF> rotationHandle() const;
    std::optional<QPointF> scaleHandle() const;
    // Control point `name` of the item of `key` in view coordinates; none
    // when the item does not show it.
    std::optional<QPointF> controlPointHandle(int key, const QString& name) const;
    // Every handle drawn now.
    QVector<VelBoardHandles::Handle> handles() const;
    // Board to view coordinates, as the module receives it.
    QMatrix viewMatrix() const;

    // Zoom factors, 1 for 100 %.
    static constexpr double minZoom = 0.1;
    static constexpr double maxZoom = 8;
    double zoom() const;
    // Zooms keeping the board position under `viewPosition` where it is.
    void zoomAbout(double factor, const QPointF& viewPosition);
    void setZoom(double factor);
    void fitBoard();

    bool isSnapping() const { return snapping; }
    void setSnapping(bool on) { snapping = on; }

    // The control point that the arrow keys move, walked to with Tab.
    QString focusedControlPoint() const { return focusPoint; }
    // The angle shown beside the turning handle; empty when not turning.
    QString rotationReadout() const { return readout; }
    // Library drag steps that reshaping has asked for since construction.
    int libraryDragSteps() const { return dragSteps; }

    void selectAll();
    void copySelection();
    void cutSelection();
    void paste();
    void duplicateSelection();
    // Deletes every selected item that offers it, as one step.
    void deleteSelection();
    // Turns the selection by `degrees` about its centre, as one step.
    void rotateSelection(double degrees);
    // Moves the selection, as one step.
    void nudgeSelection(const QPointF& offset);

    // Shown on a right press on an item, after it is selected.
    void setItemMenu(QMenu* menu) { itemMenu = menu; }

signals:
    // A press, drag and release of the creation tool has ended.
    void creationFinished();
    void zoomChanged(double factor);
    // A paste or duplicate left out items of `types`, which no open
    // collection has.
    void pasteRefused(const QStringList& types);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    enum class Gesture
    {
        None,
        Create,
        Reshape,
        Move,
        Rotate,
        Scale,
        Pan,
        RubberBand
    };

    QPointF toBoard(const QPointF& viewPosition) const;
    bool offers(int key, int transform) const;
    bool offersProperty(int key, int kind, const QString& property) const;
    std::optional<QPolygonF> boardFrame(int key) const;
    // The union of the selected items' frames on the board.
    QRectF selectionBox() const;
    QPointF selectionCentre() const;
    QVector<VelBoardHandles::Handle> controlPointHandles(int key) const;
    std::optional<VelBoardHandles::Handle> handleAt(const QPointF& viewPosition) const;

    void beginEdit(Gesture kind, const QList<int>& keys, const QPointF& position);
    void followEdit(const QPointF& position, Qt::KeyboardModifiers modifiers);
    void finishEdit();
    // Moves control point `name` towards `target` (board coordinates): the
    // whole way when the item takes it, else as far as its range allows.
    void reshapeTowards(IVelPrimitiveItem* item, const QString& name, const QPointF& target);
    bool takeStep(IVelPrimitiveItem* item, const QString& name, const QPointF& target);
    // Records the change of `keys` since `before` as one undo step.
    void commit(const QMap<int, VelBoardRecord>& before, const QString& text);
    QMap<int, VelBoardRecord> recordsOf(const QList<int>& keys) const;
    void pasteRecords(const QVector<VelBoardRecord>& records, const QPointF& offset, const QString& text);
    void walkControlPoints(bool forward);
    void createAtCentre();
    // Tells assistive technology which item or point the keys now move.
    void announceFocus();
    void moveFocusedPoint(const QPointF& offset);
    void scaleSelection(double factor);

    void updateHover(const QPointF& viewPosition);
    void updateCursor();
    // Repaints the old and new area of the frames, handles and readout.
    void updateOverlay();
    QRectF overlayRect() const;
    // The name of an undo step in the teacher's words: the titles of the
    // item and the control point for one item, a count for several.
    QString undoText(Gesture kind, const QList<int>& keys) const;

    VelBoardScene* board;
    QString createType;
    Gesture gesture = Gesture::None;
    QList<int> editedKeys;
    QString controlPoint;
    QMap<int, VelBoardRecord> before;
    // Board positions: the press, the previous pointer, the centre of a
    // turn or scaling, and the last position that the library took.
    QPointF pressPosition;
    QPointF last;
    QPointF pivot;
    QPointF accepted;
    QPointF grabOffset;
    QPointF appliedOffset;
    QRectF movedBox;
    double startAngle = 0;
    double appliedTurn = 0;
    // View positions of a pan or a rubber band.
    QPoint pressView;
    QPoint lastView;
    QRect band;
    bool bandAdds = false;

    bool snapping = true;
    bool spaceHeld = false;
    QString focusPoint;
    QString readout;
    int dragSteps = 0;
    int hoveredKey = -1;
    std::optional<VelBoardHandles::Handle> hovered;
    QRect lastOverlay;
    QMenu* itemMenu = nullptr;
    int pasteCount = 0;
    QByteArray pastedFrom;
};
