/*
 * Marks symbols as exported while the library itself is built, imported otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(LOCALCOMM_LIBRARY)
#define LOCALCOMM_EXPORT Q_DECL_EXPORT
#else
#define LOCALCOMM_EXPORT Q_DECL_IMPORT
#endif
