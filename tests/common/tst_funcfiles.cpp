// Settings files, CSV export text and files, password rules and the encoder.
#include "Func.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// Checks the settings file, CSV and password helpers of Func.h against exact results, using
// temporary folders so that runs do not affect each other. Qt Test runs the private slots as
// tests; a slot ending in _data fills a table, and the slot of the same name without the suffix
// runs once per row and fetches its columns by name. The encoder tests also need real libraries in
// and below the folder of the test program, one of them able to decode again.
class TstFuncFiles : public QObject
{
    Q_OBJECT
private slots:
    void iniMissingFileIsCreatedEmpty();
    void iniRoundTripKeepsOtherGroups();

    void csvText_data();
    void csvText();
    void csvBytesAreGb2312();
    void csvFallsBackToGb18030();
    void csvFileIsReplacedWhole();
    void csvFileFailsInMissingFolder();

    void passwordRules_data();
    void passwordRules();

    void encoderPresent();
    void encoderFailures_data();
    void encoderFailures();

private:
    static QByteArray readAll(const QString& path);
};

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison with
// the expected bytes fails with a telling value.
QByteArray TstFuncFiles::readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void TstFuncFiles::iniMissingFileIsCreatedEmpty()
{
    QTemporaryDir home;
    const QString config = home.path() + "/config";
    const QStringList keys{"buy", "sell"};
    // The config folder does not exist yet. The read itself has to create the folder and an empty
    // file, and it returns no keys at all, although two were asked for.
    QVERIFY(ReadIniFile(config, "vq_myyyb.ini", "PositionStrategy", keys).isEmpty());
    QVERIFY(QFile::exists(config + "/vq_myyyb.ini"));
    QCOMPARE(QFileInfo(config + "/vq_myyyb.ini").size(), qint64(0));
    // Now the file exists, so both keys come back with empty values. Callers have to cope with
    // both forms of "no value": a key that is absent and a key with empty text.
    const QHash<QString, QString> again = ReadIniFile(config, "vq_myyyb.ini", "PositionStrategy", keys);
    QCOMPARE(again, (QHash<QString, QString>{{"buy", ""}, {"sell", ""}}));
}

void TstFuncFiles::iniRoundTripKeepsOtherGroups()
{
    QTemporaryDir home;
    const QString config = home.path() + "/config";
    // Written first, so that the later writes have a foreign group they could damage.
    WriteIniFile(config, "vq_myyyb.ini", "Other", {{"x", "9"}});
    // A comma splits an unquoted value into a list in QSettings ini files, and Chinese text
    // depends on the encoding, so this value shows whether writing and reading agree on both.
    const QHash<QString, QString> values{{"buy", "1/2"}, {"sell", "全部, 卖出"}};
    WriteIniFile(config, "vq_myyyb.ini", "PositionStrategy", values);
    QCOMPARE(ReadIniFile(config, "vq_myyyb.ini", "PositionStrategy", {"buy", "sell"}), values);
    QCOMPARE(ReadIniFile(config, "vq_myyyb.ini", "Other", {"x"}), (QHash<QString, QString>{{"x", "9"}}));
    // Writes one key of the group. The key sell must survive, so a write merges by key and does
    // not replace the group.
    WriteIniFile(config, "vq_myyyb.ini", "PositionStrategy", {{"buy", "2"}});
    QCOMPARE(ReadIniFile(config, "vq_myyyb.ini", "PositionStrategy", {"buy", "sell"}),
             (QHash<QString, QString>{{"buy", "2"}, {"sell", "全部, 卖出"}}));
}

void TstFuncFiles::csvText_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<int>>("skip");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    // The skip list holds column indexes from 0, so 1 drops 名称 and its cells. The layout is: the
    // lines, two line breaks, the headers, then the rows. A comma follows the last field too,
    // cells start with a tab, and the text ends without a line break.
    QTest::newRow("skipped column") << QStringList{"代码", "名称"} << QList<QStringList>{{"600000", "浦发银行"}}
                                    << QList<int>{1} << QStringList{"报表"} << "报表\n\n\n代码,\n\t600000,";
    QTest::newRow("all columns, two rows")
        << QStringList{"代码", "名称"} << QList<QStringList>{{"1", "甲"}, {"2", "乙"}} << QList<int>{}
        << QStringList{"a", "b"} << "a\nb\n\n\n代码,名称,\n\t1,\t甲,\n\t2,\t乙,";
    QTest::newRow("no rows, no lines") << QStringList{"代码"} << QList<QStringList>{} << QList<int>{}
                                       << QStringList{} << "\n\n代码,";
    // The row has one cell for two headers. The second is still written as a tab and a comma,
    // which keeps the columns aligned.
    QTest::newRow("missing cells are empty") << QStringList{"a", "b"} << QList<QStringList>{{"1"}}
                                             << QList<int>{} << QStringList{} << "\n\na,b,\n\t1,\t,";
    // Quotes go around the whole field, so the tab of a cell lies inside them, and a quote in the
    // text is doubled. A header is quoted by the same rule but gets no tab.
    QTest::newRow("comma and quote are quoted")
        << QStringList{"金额,元", "备注"} << QList<QStringList>{{"1,234.00", "say \"hi\""}} << QList<int>{}
        << QStringList{} << "\n\n\"金额,元\",备注,\n\"\t1,234.00\",\"\tsay \"\"hi\"\"\",";
    QTest::newRow("line break is quoted") << QStringList{"a"} << QList<QStringList>{{"x\ny"}} << QList<int>{}
                                          << QStringList{} << "\n\na,\n\"\tx\ny\",";
}

void TstFuncFiles::csvText()
{
    QFETCH(QStringList, headers);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<int>, skip);
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QCOMPARE(BuildCsvText(headers, rows, skip, lines), text);
}

void TstFuncFiles::csvBytesAreGb2312()
{
    const QString text = BuildCsvText({"代码", "名称"}, {{"600000", "浦发银行"}}, {}, {"报表"});
    const QByteArray bytes = EncodeCsvText(text);
    // The expected bytes are spelled out, so this check does not lean on the codec that the
    // encoding may use itself.
    QVERIFY(bytes.startsWith("\xB1\xA8\xB1\xED\n"));  // 报表
    QVERIFY(bytes.endsWith("\t\xC6\xD6\xB7\xA2\xD2\xF8\xD0\xD0,"));  // 浦发银行
    QCOMPARE(QTextCodec::codecForName("GB2312")->toUnicode(bytes), text);
}

void TstFuncFiles::csvFallsBackToGb18030()
{
    // 喆 and 𠀀 are not in GB2312; the GB2312 part keeps its bytes.
    const QString text = QString::fromUtf8("浦发喆\xF0\xA0\x80\x80");
    const QByteArray bytes = EncodeCsvText(text);
    QVERIFY(bytes.startsWith("\xC6\xD6\xB7\xA2"));
    // Qt codecs put a question mark where a character cannot be encoded. The input has none, and
    // no multi-byte GB18030 sequence contains that byte, so finding one would mean lost text.
    QVERIFY(!bytes.contains('?'));
    QCOMPARE(QTextCodec::codecForName("GB18030")->toUnicode(bytes), text);
}

void TstFuncFiles::csvFileIsReplacedWhole()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/out.csv";
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Far longer than the 12 bytes written later. If the file were overwritten in place without
    // being cut, 988 of these letters would remain at the end.
    old.write(QByteArray(1000, 'z'));
    old.close();
    QVERIFY(WriteCsvFile(path, "报表\n\n\n代码,"));
    QCOMPARE(readAll(path), QByteArray("\xB1\xA8\xB1\xED\n\n\n\xB4\xFA\xC2\xEB,"));
    // The folder must hold nothing else, so a helper file used while writing may not be left
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.csv"});
}

void TstFuncFiles::csvFileFailsInMissingFolder()
{
    QTemporaryDir dir;
    // Unlike the settings helpers, the CSV writer does not create a missing folder; it reports the
    // failure through its result.
    QVERIFY(!WriteCsvFile(dir.path() + "/missing/out.csv", "a"));
    QVERIFY(!QFile::exists(dir.path() + "/missing"));
}

void TstFuncFiles::passwordRules_data()
{
    QTest::addColumn<QString>("password");
    // True means that the password is accepted, although the name of the tested function suggests
    // the opposite.
    QTest::addColumn<bool>("passes");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("one character") << "7" << false;
    QTest::newRow("one letter") << "a" << false;
    QTest::newRow("six equal digits") << "888888" << false;
    QTest::newRow("rising by one") << "123456" << false;
    QTest::newRow("falling by one") << "654321" << false;
    // The steps are 0, 1, 0, 1, 0. Repeats do not count as a change of step, so one step size
    // remains and the password is refused.
    QTest::newRow("repeat then step") << "112233" << false;
    // The steps are +2, +2, -2, -2, +2. The size of a step counts and its direction does not.
    QTest::newRow("by two up and down") << "135313" << false;
    QTest::newRow("by three with repeats") << "147741" << false;
    QTest::newRow("letters only") << "abcdef" << false;
    // The steps are 2 and 4, which is enough to pass with three characters; no minimum length is
    // enforced here.
    QTest::newRow("steps change") << "137" << true;
    QTest::newRow("mixed steps") << "950218" << true;
    QTest::newRow("letters and digits") << "a1b2" << true;
}

void TstFuncFiles::passwordRules()
{
    QFETCH(QString, password);
    QFETCH(bool, passes);
    QCOMPARE(CheckPasswordIsToSimple(password), passes);
}

void TstFuncFiles::encoderPresent()
{
    // Starts as false, so the check below passes only if the call sets it.
    bool ok = false;
    const QByteArray encoded = EncodePasswordByMothwax(QString("135790"), &ok);
    QVERIFY(ok);
    QVERIFY(!encoded.isEmpty());
    QVERIFY(!encoded.contains("135790"));
    // The stand-in can reverse its own encoding.
    QLibrary library(QCoreApplication::applicationDirPath() + "/mothwax1");
    using Decode = const char* (*)(const char*, int);
    // resolve loads the library on demand and gives null if either the library or the function is
    // missing, so the next check covers both.
    const auto decode = reinterpret_cast<Decode>(library.resolve("vq_decode"));
    QVERIFY(decode);
    QCOMPARE(QByteArray(decode(encoded.constData(), encoded.size())), QByteArray("135790"));
    // An empty password is encoded like any other.
    QVERIFY(!EncodePasswordByMothwax(QString(), &ok).isEmpty());
    QVERIFY(ok);
}

void TstFuncFiles::encoderFailures_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("log");
    const QString bin = QCoreApplication::applicationDirPath();
    QTest::newRow("no library") << QDir::tempPath() + "/no-such-folder" << "down load dll file failed";
    QTest::newRow("relative folder") << "bin" << "down load dll file failed";
    QTest::newRow("empty folder name") << "" << "down load dll file failed";
    // Here the library loads but lacks the function, which has a message of its own; a missing
    // library, a relative folder and an empty folder name share another.
    QTest::newRow("no encode function") << bin + "/mothwax-nofunction" << "loadMothwax failed";
    QTest::newRow("empty answer") << bin + "/mothwax-empty" << "mothwax returned no encoded password";
}

void TstFuncFiles::encoderFailures()
{
    QFETCH(QString, folder);
    QFETCH(QString, log);
    // Starts as true, so the failing call has to clear it.
    bool ok = true;
    // Must come before the call. It also acts as a check: Qt Test fails the row if this exact
    // debug message does not appear.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(log));
    QVERIFY(EncodePasswordByMothwax(folder, QString("135790"), &ok).isEmpty());
    QVERIFY(!ok);
}

QTEST_GUILESS_MAIN(TstFuncFiles)
#include "tst_funcfiles.moc"
