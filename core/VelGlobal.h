#pragma once

#include <QtCore/qglobal.h>

/// VEL_EXPORT exports a class or function from the shared library and imports it in users.
#if defined(VELDISCIPLINE_BUILD)
#define VEL_EXPORT Q_DECL_EXPORT
#else
#define VEL_EXPORT Q_DECL_IMPORT
#endif
