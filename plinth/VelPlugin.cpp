/*
 * Keeps the template collection together with a handle on the document it belongs to.
 */
#include "VelPlugin.h"

namespace Plinth {

VelPlugin::VelPlugin(QObject* parent) : QObject(parent)
{}

VelPlugin::~VelPlugin() = default;

void VelPlugin::setTemplateCollection(const QDomElement& value)
{
    document = value.ownerDocument();
    collection = value;
}

} // namespace Plinth
