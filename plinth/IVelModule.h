#pragma once

#include <QMap>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QtPlugin>

class QObject;

/// A board tool: the host forwards the presses, drags and releases of the
/// active tool to its module.
class IVelModule
{
public:
    virtual ~IVelModule() = default;

    /// The module as a QObject.
    virtual QObject* getObject() = 0;
    /// The item type that a touch of this module creates.
    virtual QString getModuleCreateItemID() const = 0;

    /// Has the plug-in create an item of `itemType` as the current item.
    virtual void createItem(QString itemType, QMap<QString, QVariant> data) = 0;
    /// A press with the tool active, in view coordinates.
    virtual void performTouchStart(QPointF point, QMap<QString, QVariant> data) = 0;
    /// A drag of that press.
    virtual void performTouchMove(QPointF point, QMap<QString, QVariant> data) = 0;
    /// Its release.
    virtual void performTouchEnd(QPointF point, QMap<QString, QVariant> data) = 0;
};

#define IVelModule_iid "com.vel.Tavola.IVelModule/1.0"
Q_DECLARE_INTERFACE(IVelModule, IVelModule_iid)
