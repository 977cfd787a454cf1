#pragma once

#include "VelBoardRecord.h"

#include <QGraphicsView>
#include <QMatrix>
#include <QPolygonF>
#include <QString>

#include <optional>

class VelBoardScene;

// The board as the teacher works on it. With a type chosen, a press, drag
// and release creates an item through the discipline module; otherwise a
// press on the selected item's control point reshapes it, one on its
// rotation or scaling handle turns or scales it, one on an item selects it
// and drags it along. Each finished gesture is one undo step.
class VelBoardView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit VelBoardView(VelBoardScene* board, QWidget* parent = nullptr);

    // The type that a press creates; empty for the selection tool.
    void setCreationType(const QString& type);
    QString creationType() const { return createType; }
    // A press has not been released yet.
    bool isBusy() const { return gesture != Gesture::None; }

    // The selected item's frame and handles in view coordinates; none when
    // nothing is selected or the item does not offer that transform.
    std::optional<QPolygonF> selectionFrame() const;
    std::optional<QPointF> rotationHandle() const;
    std::optional<QPointF> scaleHandle() const;
    // Board to view coordinates, as the module receives it.
    QMatrix viewMatrix() const;

signals:
    // A press, drag and release of the creation tool has ended.
    void creationFinished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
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
        Scale
    };

    bool offers(int key, int transform) const;
    std::optional<QPolygonF> boardFrame(int key) const;
    void beginEdit(Gesture kind, int key, const QPointF& position);
    void followEdit(const QPointF& position);
    void finishEdit();
    QString undoText(Gesture kind, int key, const QString& controlPoint) const;

    VelBoardScene* board;
    QString createType;
    Gesture gesture = Gesture::None;
    int editedKey = -1;
    QString controlPoint;
    std::optional<VelBoardRecord> before;
    // Board positions: the previous pointer and the centre of a turn or scaling.
    QPointF last;
    QPointF pivot;
};
