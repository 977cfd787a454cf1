#pragma once

#include "VelEditProperty.h"

#include <QJsonObject>
#include <QMap>
#include <QMatrix>
#include <QMetaType>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QtPlugin>

class QObject;

/// What the host knows of every item on its board, whatever module made it.
class IVelPrimitiveItem
{
public:
    virtual ~IVelPrimitiveItem() = default;

    /// The item as a QObject (a QGraphicsObject for board items).
    virtual QObject* getObject() = 0;
    /// The item type it was created for.
    virtual QString getItemType() const = 0;
    /// A new copy of the item, owned by the caller.
    virtual IVelPrimitiveItem* clone() = 0;

    /// A named value of the item, or an invalid variant.
    virtual QVariant getParameters(const QString& name) = 0;
    /// Sets a named value; the answer depends on the name.
    virtual QVariant setParameters(const QString& name, const QVariant& value) = 0;
    /// The editable properties of a kind of list (toolbar, menu).
    virtual QVector<VelEditProperty> getProperty(int kind) = 0;
    /// The transform codes the item allows.
    virtual QSet<int> getSupportTransform() = 0;
    /// The smallest size the host may give it.
    virtual QSize getMinSize() = 0;

    // Creation by a press, drag and release, or at once.
    /// A press of the creation gesture at `point`.
    virtual void startCreate(QPointF point, QMap<QString, QVariant> data) = 0;
    /// A drag of the creation gesture.
    virtual void creating(QPointF point, QMap<QString, QVariant> data) = 0;
    /// The release that ends creation.
    virtual void endCreate(QPointF point, QMap<QString, QVariant> data) = 0;
    /// Creation without a gesture.
    virtual void directCreateItem(QMap<QString, QVariant> data) = 0;

    // Placement. rotate() takes degrees, clockwise on the screen;
    // setTransformInfo() takes radians, as the item keeps its rotation.
    /// Moves the item by (dx, dy).
    virtual void translate(float dx, float dy) = 0;
    /// Turns the item about `centre` by `angle` degrees.
    virtual void rotate(QPointF centre, float angle) = 0;
    /// Scales the item about `centre`.
    virtual void scale(QPointF centre, float sx, float sy) = 0;
    /// Sets rotation, data matrix and box at once.
    virtual void setTransformInfo(float angle, QMatrix matrix, QRectF box) = 0;
    /// The map from the item's drawing to item coordinates.
    virtual QMatrix getDataMatirx() const = 0;

    // Hit tests: a handle by name, the item under a point or a lasso path.
    /// The name of the handle under `point`, or "".
    virtual QString isPickAdjusters(QPointF point) = 0;
    /// Whether `point` picks the item.
    virtual bool isPickByPoint(QPointF point, QMap<QString, QVariant> data) = 0;
    /// Whether the lasso `path` picks the item.
    virtual bool isPickByPath(QPainterPath path, QMap<QString, QVariant> data) = 0;
    /// Allows or forbids editing (handles).
    virtual void setEditalbe(bool editable) = 0;

    // Saved state of the board.
    /// Writes the item's state into `json`.
    virtual void getJSONObj(QJsonObject& json) = 0;
    /// Restores the item's state from `json`.
    virtual void fromJSONObj(QJsonObject& json) = 0;
};

#define IVelPrimitiveItem_iid "com.vel.Tavola.IVelPrimitiveItem/1.0"
Q_DECLARE_INTERFACE(IVelPrimitiveItem, IVelPrimitiveItem_iid)
Q_DECLARE_METATYPE(IVelPrimitiveItem*)
