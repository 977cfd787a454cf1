/*
 * Exports marked classes when the library is built, imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(VELDISCIPLINE_BUILD)
#define VEL_EXPORT Q_DECL_EXPORT
#else
#define VEL_EXPORT Q_DECL_IMPORT
#endif
