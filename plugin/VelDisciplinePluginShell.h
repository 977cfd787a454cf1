#pragma once

#include "VelDisciplinePlugin.h"

/// The plug-in object that QPluginLoader instantiates; the factory is the
/// library's.
class VelDisciplinePluginShell : public VelDisciplinePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IVelPlugin_iid FILE "veldiscipline.json")
    Q_INTERFACES(IVelPlugin)
};
