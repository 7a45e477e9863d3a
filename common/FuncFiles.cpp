// Settings files, CSV text and the fund-password helpers.
#include "Func.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QSaveFile>
#include <QSettings>
#include <QTextCodec>

#include <cstdlib>

namespace {

// The settings file's path, the folder and an empty file made when missing.
QString prepareIniFile(const QString& configDir, const QString& fileName, bool* existed)
{
    QDir().mkpath(configDir);
    const QString path = configDir + QLatin1Char('/') + fileName;
    QFile file(path);
    *existed = file.exists();
    // Opening for reading and writing creates the file. The existence test comes first, so the
    // caller still learns that the file is new.
    if (!*existed && file.open(QIODevice::ReadWrite | QIODevice::Text))
        file.close();
    return path;
}

// Wraps a field in quotes only when it holds a special character, and doubles the quotes inside
// it: a"b becomes "a""b", while ab stays as it is.
QString csvField(const QString& text)
{
    static const QChar special[] = {QLatin1Char(','), QLatin1Char('"'), QLatin1Char('\n'), QLatin1Char('\r')};
    for (const QChar c : special) {
        if (text.contains(c)) {
            QString quoted = text;
            quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return text;
}

// A character that is not an ASCII digit counts as 0, so the step between 'a' and '1' is 1.
int digitValue(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

// True when every neighbouring pair satisfies step(a, b, |va - vb|).
template <typename Step>
bool everyPair(const QString& text, Step step)
{
    // A text of fewer than two characters has no pair and gives true.
    for (int i = 1; i < text.size(); ++i) {
        if (!step(text.at(i - 1), text.at(i), std::abs(digitValue(text.at(i - 1)) - digitValue(text.at(i)))))
            return false;
    }
    return true;
}

} // namespace

QHash<QString, QString> ReadIniFile(const QString& configDir, const QString& fileName,
                                    const QString& group, const QStringList& keys)
{
    bool existed = false;
    const QString path = prepareIniFile(configDir, fileName, &existed);
    QHash<QString, QString> values;
    // A file that was only just created gives an empty hash. In an existing file, a missing key is
    // present in the result with an empty text.
    if (!existed)
        return values;
    QSettings settings(path, QSettings::IniFormat);
    for (const QString& key : keys)
        values.insert(key, settings.value(group + QLatin1Char('/') + key).toString());
    return values;
}

void WriteIniFile(const QString& configDir, const QString& fileName, const QString& group,
                  const QHash<QString, QString>& values)
{
    bool existed = false;
    const QString path = prepareIniFile(configDir, fileName, &existed);
    // The values reach the file at the latest when this object is destroyed on return. Keys of the
    // group that are not in values keep their old content.
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(group);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.endGroup();
}

QString BuildCsvText(const QStringList& headers, const QList<QStringList>& rows,
                     const QList<int>& skipColumns, const QStringList& firstLines)
{
    QStringList lines = firstLines;
    // The two empty lines are added even when firstLines is empty, which puts the header on the
    // third line.
    lines << QString() << QString();
    QString header;
    for (int c = 0; c < headers.size(); ++c) {
        // Skipped columns are counted by their position in the full table. The comma follows each
        // field, so the line also ends in one.
        if (!skipColumns.contains(c))
            header += csvField(headers.at(c)) + QLatin1Char(',');
    }
    lines << header;
    for (const QStringList& row : rows) {
        QString line;
        // The header count sets the width: a shorter row is filled up with empty cells, and cells
        // beyond the headers are left out.
        for (int c = 0; c < headers.size(); ++c) {
            // The leading tab makes spreadsheet programs take the cell as text, so 000001 keeps
            // its zeros. A tab alone does not cause quoting.
            if (!skipColumns.contains(c))
                line += csvField(QLatin1Char('\t') + row.value(c)) + QLatin1Char(',');
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QByteArray EncodeCsvText(const QString& text)
{
    QTextCodec* gb2312 = QTextCodec::codecForName("GB2312");
    if (gb2312 && gb2312->canEncode(text))
        return gb2312->fromUnicode(text);
    QTextCodec* gb18030 = QTextCodec::codecForName("GB18030");
    // UTF-8 is the last resort where Qt offers no GB18030 codec.
    return gb18030 ? gb18030->fromUnicode(text) : text.toUtf8();
}

bool WriteCsvFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = EncodeCsvText(text);
    // A short write discards the temporary file; only commit replaces the file at path.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// True means the password is accepted. It is refused when one of the pair rules below holds for
// all its neighbours.
bool CheckPasswordIsToSimple(const QString& password)
{
    const int n = password.size();
    if (n == 0)
        return true;
    if (n == 1)
        return false;
    const int firstStep = std::abs(digitValue(password.at(0)) - digitValue(password.at(1)));
    // Neighbours at most 1 apart, up or down: 123321 is refused.
    const bool byOne = everyPair(password, [](QChar, QChar, int step) { return step <= 1; });
    // The first pair sets the step, and repeated digits are let through: 2468 and 13355 are
    // refused with a step of 2, while 135790 passes because 9 to 0 is a step of 9.
    const bool sameStep = everyPair(password, [firstStep](QChar, QChar, int step) { return step == 0 || step == firstStep; });
    const bool repeated = everyPair(password, [](QChar a, QChar b, int) { return a == b; });
    return !(byOne || sameStep || repeated);
}

QByteArray EncodePasswordByMothwax(const QString& libraryDir, const QString& password, bool* ok)
{
    // Cleared first, so that every early return below reports failure.
    if (ok)
        *ok = false;
    // Only an absolute folder: a bare name would be searched for on the
    // system's library path.
    if (libraryDir.isEmpty() || QDir::isRelativePath(libraryDir)) {
        qDebug() << "down load dll file failed";
        return QByteArray();
    }
    // QLibrary adds the platform's file ending to the name. The library stays loaded after this
    // object is gone, so later calls do not load it anew.
    QLibrary library(QDir(libraryDir).absoluteFilePath(QStringLiteral("mothwax1")));
    if (!library.load()) {
        qDebug() << "down load dll file failed";
        return QByteArray();
    }
    using Encode = const char* (*)(const char*, int);
    const auto encode = reinterpret_cast<Encode>(library.resolve("vq_encode"));
    if (!encode) {
        qDebug() << "loadMothwax failed";
        return QByteArray();
    }
    QByteArray utf8 = password.toUtf8();
    // The length is in UTF-8 bytes, not in characters.
    const char* encoded = encode(utf8.constData(), utf8.size());
    // Copied before the clearing call below, which may wipe the memory encoded points to. A null
    // answer becomes an empty result and is reported as a failure further down.
    QByteArray result(encoded ? encoded : "");
    // Neither the encoder's buffer nor the plain copy keeps the password.
    using Clear = void (*)();
    // The clearing function is optional: a library without it still gives a result.
    if (const auto clear = reinterpret_cast<Clear>(library.resolve("vq_clear")))
        clear();
    utf8.fill('\0');
    if (result.isEmpty()) {
        qDebug() << "mothwax returned no encoded password";
        return QByteArray();
    }
    if (ok)
        *ok = true;
    return result;
}

QByteArray EncodePasswordByMothwax(QString password, bool* ok)
{
    // The application's folder is an absolute path, as the other overload demands.
    return EncodePasswordByMothwax(QCoreApplication::applicationDirPath(), password, ok);
}
