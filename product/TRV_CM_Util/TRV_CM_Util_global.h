/*
 * Lets one macro export the library's symbols while building it and import them elsewhere.
 */
#ifndef TRV_CM_UTIL_GLOBAL_H
#define TRV_CM_UTIL_GLOBAL_H

#include <QtGlobal>

#if defined(TRV_CM_UTIL_BUILD)
#define TRV_CM_UTIL_EXPORT Q_DECL_EXPORT
#else
#define TRV_CM_UTIL_EXPORT Q_DECL_IMPORT
#endif

#endif // TRV_CM_UTIL_GLOBAL_H
