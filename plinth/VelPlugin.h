#pragma once

#include "IVelPlugin.h"
#include "PlinthGlobal.h"

#include <QDomDocument>
#include <QObject>

namespace Plinth {

/// Base of the host's plug-in objects: keeps the template collection that
/// the host hands over; a subclass provides the factory.
class PLINTH_EXPORT VelPlugin : public QObject, public IVelPlugin
{
    Q_OBJECT
    Q_INTERFACES(IVelPlugin)

public:
    /// A plug-in without a template collection yet.
    explicit VelPlugin(QObject* parent = nullptr);
    ~VelPlugin() override;

    /// Keeps the element's document alive as long as the plug-in holds it.
    void setTemplateCollection(const QDomElement& collection) override;
    /// The collection handed over, or a null element.
    QDomElement getTemplateCollection() const { return collection; }

private:
    QDomDocument document;
    QDomElement collection;
};

} // namespace Plinth
