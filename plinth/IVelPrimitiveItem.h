#pragma once

#include <QJsonObject>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QtPlugin>

class QObject;

// What the host knows of every item on its board, whatever module made it.
class IVelPrimitiveItem
{
public:
    virtual ~IVelPrimitiveItem() = default;

    virtual QObject* getObject() = 0;
    virtual QString getItemType() const = 0;

    virtual QVariant getParameters(const QString& name) = 0;
    virtual QVariant setParameters(const QString& name, const QVariant& value) = 0;
};

#define IVelPrimitiveItem_iid "com.vel.Tavola.IVelPrimitiveItem/1.0"
Q_DECLARE_INTERFACE(IVelPrimitiveItem, IVelPrimitiveItem_iid)
