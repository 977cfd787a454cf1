#pragma once

#include "VelGlobal.h"
#include "VelPlugin.h"

#include <memory>

class VelTypeIndex;

/// The factory of discipline items: an item of a type is built from the
/// entry of that id in the template collection that the host handed over.
/// The loadable plug-in (plugin/) exports a subclass of it.
class VEL_EXPORT VelDisciplinePlugin : public Plinth::VelPlugin
{
    Q_OBJECT

public:
    /// A factory without a template collection yet.
    explicit VelDisciplinePlugin(QObject* parent = nullptr);
    ~VelDisciplinePlugin() override;

    /// Leaves *item null when the collection has no entry of that type. The
    /// data object ("fun", "type") is the host's and does not shape the item.
    void createPrimitiveItem(const QString& itemType, const QJsonObject& data, IVelPrimitiveItem** item) override;
    /// Keeps the collection and indexes its types by id, once: items are then
    /// found, and load, without walking the collection. A collection edited
    /// in place is handed over again.
    void setTemplateCollection(const QDomElement& collection) override;

private:
    std::unique_ptr<VelTypeIndex> typeIndex;
};
