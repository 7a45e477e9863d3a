/*
 * Exports the kit's classes while QTITANGRID_LIBRARY is defined, and imports them otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(QTITANGRID_LIBRARY)
#define QTITANGRID_EXPORT Q_DECL_EXPORT
#else
#define QTITANGRID_EXPORT Q_DECL_IMPORT
#endif
