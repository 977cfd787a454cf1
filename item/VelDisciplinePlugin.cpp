/*
 * Builds items by type id from the template collection. Creation looks the type up in an index
 * first, and an unknown type leaves the caller with null.
 */
#include "VelDisciplinePlugin.h"

#include "VelDisciplineItem.h"
#include "VelTypeIndex.h"

VelDisciplinePlugin::VelDisciplinePlugin(QObject* parent) : Plinth::VelPlugin(parent)
{}

VelDisciplinePlugin::~VelDisciplinePlugin() = default;

void VelDisciplinePlugin::createPrimitiveItem(const QString& itemType, const QJsonObject&, IVelPrimitiveItem** item)
{
    if (!item)
        return;
    *item = nullptr;
    // QDomElement equality means the same node, so the index is rebuilt only when missing or when
    // the collection was replaced.
    if (!typeIndex || !(typeIndex->collection() == getTemplateCollection()))
        typeIndex = std::make_unique<VelTypeIndex>(getTemplateCollection());
    if (!typeIndex->entry(itemType).isNull())
        *item = new VelDisciplineItem(getTemplateCollection(), itemType);
}

void VelDisciplinePlugin::setTemplateCollection(const QDomElement& collection)
{
    Plinth::VelPlugin::setTemplateCollection(collection);
    typeIndex = std::make_unique<VelTypeIndex>(getTemplateCollection());
}
