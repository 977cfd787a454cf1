#pragma once

#include <QColor>
#include <QCursor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

// The handles that the board draws over its items, in view coordinates so
// that they keep their size on the screen whatever the zoom and the item's
// scale: a press anywhere within the hit diameter takes the handle, which
// is wide enough for a finger.
class VelBoardHandles
{
public:
    enum class Kind
    {
        ControlPoint,
        Rotate,
        Scale
    };

    enum class Look
    {
        Normal,
        // Under the pointer, or walked to with the keyboard.
        Highlighted,
        // A control point of an item under the pointer that is not selected.
        Faint
    };

    struct Handle
    {
        Kind kind = Kind::ControlPoint;
        int key = -1;
        // The control point's name; empty for the other kinds.
        QString name;
        QPointF centre;

        bool operator==(const Handle& other) const
        {
            return kind == other.kind && key == other.key && name == other.name;
        }
    };

    // Device-independent pixels.
    static constexpr qreal hitDiameter = 40;
    static constexpr qreal drawnDiameter = 14;
    static constexpr qreal highlightedDiameter = 16;

    // The handle whose hit area holds `position`, the nearest first; null
    // when none does.
    static const Handle* at(const QVector<Handle>& handles, const QPointF& position);
    static void paint(QPainter* painter, const Handle& handle, Look look);
    // The area that painting `handle` may touch, for partial repaints.
    static QRectF extent(const Handle& handle);
    static QCursor cursor(Kind kind);
    // The frame and handles follow the platform's high-contrast setting.
    static bool highContrast();
    static QColor accent();
};
