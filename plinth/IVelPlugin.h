#pragma once

#include <QDomElement>
#include <QJsonObject>
#include <QString>
#include <QtPlugin>

class IVelPrimitiveItem;

/// A loadable library of item types: the host hands it the template
/// collection and asks it for new items by type.
class IVelPlugin
{
public:
    virtual ~IVelPlugin() = default;

    /// Hands over the template collection that items are made from.
    virtual void setTemplateCollection(const QDomElement& collection) = 0;
    /// Creates an item of `itemType` into *item, or leaves *item null for a
    /// type that the plug-in does not know.
    virtual void createPrimitiveItem(const QString& itemType, const QJsonObject& data, IVelPrimitiveItem** item) = 0;
};

#define IVelPlugin_iid "com.vel.Tavola.IVelPlugin/1.0"
Q_DECLARE_INTERFACE(IVelPlugin, IVelPlugin_iid)
