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

// What the host knows of every item on its board, whatever module made it.
class IVelPrimitiveItem
{
public:
    virtual ~IVelPrimitiveItem() = default;

    virtual QObject* getObject() = 0;
    virtual QString getItemType() const = 0;
    virtual IVelPrimitiveItem* clone() = 0;

    virtual QVariant getParameters(const QString& name) = 0;
    virtual QVariant setParameters(const QString& name, const QVariant& value) = 0;
    virtual QVector<VelEditProperty> getProperty(int kind) = 0;
    virtual QSet<int> getSupportTransform() = 0;
    virtual QSize getMinSize() = 0;

    // Creation by a press, drag and release, or at once.
    virtual void startCreate(QPointF point, QMap<QString, QVariant> data) = 0;
    virtual void creating(QPointF point, QMap<QString, QVariant> data) = 0;
    virtual void endCreate(QPointF point, QMap<QString, QVariant> data) = 0;
    virtual void directCreateItem(QMap<QString, QVariant> data) = 0;

    // Placement. rotate() takes degrees, clockwise on the screen;
    // setTransformInfo() takes radians, as the item keeps its rotation.
    virtual void translate(float dx, float dy) = 0;
    virtual void rotate(QPointF centre, float angle) = 0;
    virtual void scale(QPointF centre, float sx, float sy) = 0;
    virtual void setTransformInfo(float angle, QMatrix matrix, QRectF box) = 0;
    virtual QMatrix getDataMatirx() const = 0;

    // Hit tests: a handle by name, the item under a point or a lasso path.
    virtual QString isPickAdjusters(QPointF point) = 0;
    virtual bool isPickByPoint(QPointF point, QMap<QString, QVariant> data) = 0;
    virtual bool isPickByPath(QPainterPath path, QMap<QString, QVariant> data) = 0;
    virtual void setEditalbe(bool editable) = 0;

    // Saved state of the board.
    virtual void getJSONObj(QJsonObject& json) = 0;
    virtual void fromJSONObj(QJsonObject& json) = 0;
};

#define IVelPrimitiveItem_iid "com.vel.Tavola.IVelPrimitiveItem/1.0"
Q_DECLARE_INTERFACE(IVelPrimitiveItem, IVelPrimitiveItem_iid)
Q_DECLARE_METATYPE(IVelPrimitiveItem*)
