/*
 * Holds the constructor and destructor; the parent owns the module.
 */
#include "VelModule.h"

namespace Plinth {

VelModule::VelModule(QObject* parent) : QObject(parent)
{}

VelModule::~VelModule() = default;

} // namespace Plinth
