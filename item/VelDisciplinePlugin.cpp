#include "VelDisciplinePlugin.h"

#include "VelDisciplineItem.h"

VelDisciplinePlugin::VelDisciplinePlugin(QObject* parent) : Plinth::VelPlugin(parent)
{}

VelDisciplinePlugin::~VelDisciplinePlugin() = default;

void VelDisciplinePlugin::createPrimitiveItem(const QString& itemType, const QJsonObject&, IVelPrimitiveItem** item)
{
    if (!item)
        return;
    *item = nullptr;
    const QDomElement collection = getTemplateCollection();
    const QString id = QStringLiteral("id");
    for (QDomElement entry = collection.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        if (entry.attribute(id) == itemType) {
            *item = new VelDisciplineItem(collection, itemType);
            return;
        }
    }
}
