#pragma once
// Last order type chosen per market, board and side, kept in an INI file.
#include <QString>
#include <QtCore/qglobal.h>

#if defined(LASTENTRUSTMODE_LIBRARY)
#define LASTENTRUSTMODE_EXPORT Q_DECL_EXPORT
#else
#define LASTENTRUSTMODE_EXPORT Q_DECL_IMPORT
#endif

class LASTENTRUSTMODE_EXPORT LastEntrustMode
{
public:
    static LastEntrustMode* instance();
    static void setFilePath(const QString& filePath);
    static QString filePath();

    // The code last recorded for (market, submkttype, side), or empty.
    QString getLastEntrustModeByMkt(const QString& market, const QString& submkttype, bool sell,
                                    int reserved = 0, bool reservedFlag = false);
    void updateEntrustMode(const QString& market, const QString& submkttype, const QString& bsflag,
                           int side, int reserved = 0, bool reservedFlag = false);

private:
    LastEntrustMode() = default;
};
