#pragma once
// Shared helpers of every screen: code tables, market conversions, month
// windows, number formats, stock lists, settings files, CSV export and the
// fund-password helpers.
//
// Functions that take a `configDir` work on an explicit folder and need
// nothing but Qt Core; the overloads without it use the application home's
// "config" folder (ApplicationHomePath() + "/config") and live in the
// screens library.
#include "lumotrade_global.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QListWidget;
class QRect;
class QTableWidget;
class QWidget;

// Order-type code ("bsflag" field) -> display text, filled from
// config/bsflag.txt by the first getBsflag call that finds the file.
extern "C" LUMO_EXPORT QMap<QString, QString> g_mapBsFlag;

// ---- Code tables -------------------------------------------------------
LUMO_EXPORT QString GetMarketName(QString market);
LUMO_EXPORT QString GetEntrustStatus(int state);
LUMO_EXPORT QString GetOrderStatus(QString code);
LUMO_EXPORT bool TradeCanCancel(QString statusText);
LUMO_EXPORT QString GetAccountStatus(QString code);
LUMO_EXPORT QString GetBzName(int moneyType);
LUMO_EXPORT QString BzGetMoneyType(QString name);
LUMO_EXPORT QString GetTransferStatus(int status);
LUMO_EXPORT QString GetBankTranid(QString code);
LUMO_EXPORT QString GetTransferPlanStatus(QString code);
LUMO_EXPORT int ConvertMarketToHost(QString market);
LUMO_EXPORT QString ConvertMarketFromHost(int hostMarket);
LUMO_EXPORT QString ConvertMarketToHost2(QString market);
// Display text of an order-type code, or the code itself.
LUMO_EXPORT QString getBsflag(QString code);

// ---- Month windows on "yyyyMMdd" texts ---------------------------------
LUMO_EXPORT QString CheckMonth(QString start, QString end);
LUMO_EXPORT QString NextMonth(QString date);
LUMO_EXPORT QString LastMonth(QString date);
LUMO_EXPORT QString GetMonthLastDay(QString date);
LUMO_EXPORT QString GetMonthFirstDay(QString date);
LUMO_EXPORT QDateTime InitStartTime();
LUMO_EXPORT QDateTime InitEndTime();
// The same rules on a given day, for callers that fix "today".
LUMO_EXPORT QDateTime InitStartTime(const QDate& today);
LUMO_EXPORT QDateTime InitEndTime(const QDate& today);
// -1 next page of the same window, 1 next month, 0 done.
LUMO_EXPORT int ChooseNextPageAndNextMonth(int rows, const QString& windowEnd, const QString& queryEnd);
LUMO_EXPORT int ChooseNextPageAndNextMonth2(int rows, const QString& windowEnd, const QString& queryEnd);

// ---- Number, money and time formats ------------------------------------
LUMO_EXPORT QString ErrorPriceResult(QString number);
LUMO_EXPORT QString HandleStrDecimal(QString number, int decimals);
LUMO_EXPORT bool StringIsPureDigital(QString text);
LUMO_EXPORT QString MoneyDigitalFormat(QString number);
LUMO_EXPORT QString OpertimeFormat(QString time);
// A negative count is written with a leading "负".
LUMO_EXPORT QString NumberToBigChinese(int count);
LUMO_EXPORT int getStkDecimal(QString market, QString code);

// ---- Stock lists -------------------------------------------------------
// Entries "code   name,INITIALS" of the four stock-list files.
LUMO_EXPORT QStringList GetSkInfo();
LUMO_EXPORT QStringList GetSkInfo(const QString& configDir);
LUMO_EXPORT void ReadStkFile(QStringList& list, QString path);
LUMO_EXPORT QString LastYxToYh(QString initials);

// ---- Settings files ----------------------------------------------------
LUMO_EXPORT QHash<QString, QString> ReadIniFile(QString fileName, QString group, QStringList keys);
LUMO_EXPORT void WriteIniFile(QString fileName, QString group, QHash<QString, QString> values);
LUMO_EXPORT QHash<QString, QString> ReadIniFile(const QString& configDir, const QString& fileName,
                                                const QString& group, const QStringList& keys);
LUMO_EXPORT void WriteIniFile(const QString& configDir, const QString& fileName, const QString& group,
                              const QHash<QString, QString>& values);

// ---- Drop-down lists ---------------------------------------------------
// Shows texts as a list's rows, reusing the rows it has: a row keeps its
// item, and is written only where its text changes. Returns the row count.
LUMO_EXPORT int SetListRows(QListWidget* list, const QStringList& texts);
// Shows a drop-down list at place, over its siblings, its first row current;
// what is so already is left alone.
LUMO_EXPORT void ShowListAt(QListWidget* list, const QRect& place);

// ---- CSV export --------------------------------------------------------
// Asks for a file name and writes the table as CSV (GB2312; GB18030 when a
// text needs characters GB2312 lacks). Cancelling writes nothing.
LUMO_EXPORT void SaveExcelFile(QWidget* parent, QTableWidget* table, QList<int> skipColumns,
                               QList<QString> firstLines, QString fileName);
// The same without the dialog, to path; false when nothing could be written.
LUMO_EXPORT bool SaveTableAsCsv(const QTableWidget* table, const QList<int>& skipColumns,
                                const QStringList& firstLines, const QString& path);
// The export text: the caller's lines, two empty lines, the header line and
// one line per row; cells quoted where a text holds a comma, quote or line
// break; no line feed after the last line.
LUMO_EXPORT QString BuildCsvText(const QStringList& headers, const QList<QStringList>& rows,
                                 const QList<int>& skipColumns, const QStringList& firstLines);
// Encodes text in GB2312, or in GB18030 when GB2312 cannot hold it all.
LUMO_EXPORT QByteArray EncodeCsvText(const QString& text);
// Writes through a temporary file renamed into place; an old file stays
// intact when the write fails. Returns false on failure.
LUMO_EXPORT bool WriteCsvFile(const QString& path, const QString& text);

// ---- Fund password -----------------------------------------------------
// false when the password is too simple (see the rules in the source).
LUMO_EXPORT bool CheckPasswordIsToSimple(const QString& password);
// Encodes the fund password with the encoder library of the application's
// folder. An empty result means failure (library or function missing, or an
// empty answer): the caller must not send it. ok, when given, tells the same.
LUMO_EXPORT QByteArray EncodePasswordByMothwax(QString password, bool* ok = nullptr);
// The same with the encoder looked up in libraryDir.
LUMO_EXPORT QByteArray EncodePasswordByMothwax(const QString& libraryDir, const QString& password, bool* ok);
