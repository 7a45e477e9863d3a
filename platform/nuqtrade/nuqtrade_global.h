/*
 * Switches the export macro between building the library and using it.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(NUQTRADE_LIBRARY)
#define NUQTRADE_EXPORT Q_DECL_EXPORT
#else
#define NUQTRADE_EXPORT Q_DECL_IMPORT
#endif
