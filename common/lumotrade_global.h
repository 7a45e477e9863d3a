/*
 * Makes LUMO_EXPORT export symbols when LUMO_BUILDING_LIBRARY is defined, and import them
 * otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(LUMO_BUILDING_LIBRARY)
#define LUMO_EXPORT Q_DECL_EXPORT
#else
#define LUMO_EXPORT Q_DECL_IMPORT
#endif
