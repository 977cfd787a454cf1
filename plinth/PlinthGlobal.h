/*
 * Switches PLINTH_EXPORT between exporting, under PLINTH_BUILD, and importing.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(PLINTH_BUILD)
#define PLINTH_EXPORT Q_DECL_EXPORT
#else
#define PLINTH_EXPORT Q_DECL_IMPORT
#endif
