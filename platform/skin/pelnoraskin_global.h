/*
 * Exports the skin classes while PELNORASKIN_LIBRARY is defined, and imports them otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(PELNORASKIN_LIBRARY)
#define PELNORASKIN_EXPORT Q_DECL_EXPORT
#else
#define PELNORASKIN_EXPORT Q_DECL_IMPORT
#endif
