// The helpers on the application home's configuration folder and the CSV
// export of a table widget, with its save dialog.
#include "Func.h"

#include "LumoTestKit.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>

// Tests the helpers that work on the configuration folder of the test home, and the CSV export of
// a table, both directly and through the save dialog. fill and kTableCsv belong together: the
// constant is the file expected when column 1 is skipped and 报表 is the only line above.
// SaveExcelFile returns only after its dialog has closed, so the dialog tests register their
// answer with ModalGuard beforehand and check the outcome afterwards.
class TstFuncHome : public QObject
{
    Q_OBJECT
private slots:
    void bsflagFromShippedFile();
    void stockListFromShippedFiles();
    void iniFileInConfigFolder();
    void tableAsCsv();
    void tableAsCsvFailsWithoutTableOrPath();
    void saveDialog_data();
    void saveDialog();
    void saveDialogParentDeleted();

private:
    static void fill(QTableWidget& table);
    static QByteArray readAll(const QString& path);
};

namespace {

// GB2312 bytes for the line 报表, two empty lines, the headers 代码 and 备注, and two rows. The comma in
// a,b forces quotes, and the cells missing from the second row appear as a bare tab. A change in
// fill has to be repeated here.
const QByteArray kTableCsv("\xB1\xA8\xB1\xED\n\n\n\xB4\xFA\xC2\xEB,\xB1\xB8\xD7\xA2,\n"
                           "\t600000,\"\ta,b\",\n\t,\t,");

QString configDir()
{
    return TestEnvironment::home() + "/config";
}

} // namespace

void TstFuncHome::fill(QTableWidget& table)
{
    // The size has to be set first, because the table ignores header labels beyond its column
    // count and items outside its range.
    table.setRowCount(2);
    table.setColumnCount(3);
    table.setHorizontalHeaderLabels({"代码", "名称", "备注"});
    table.setItem(0, 0, new QTableWidgetItem("600000"));
    table.setItem(0, 1, new QTableWidgetItem("浦发银行"));
    table.setItem(0, 2, new QTableWidgetItem("a,b"));
    table.setItem(1, 1, new QTableWidgetItem("平安银行"));  // row 1 lacks two cells
}

QByteArray TstFuncHome::readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void TstFuncHome::bsflagFromShippedFile()
{
    // Checked separately, so that a missing file is not mistaken for a wrong lookup.
    QVERIFY(QFile::exists(configDir() + "/bsflag.txt"));
    QCOMPARE(getBsflag("0B"), QString("买入"));
    // An unknown flag comes back unchanged.
    QCOMPARE(getBsflag("zz"), QString("zz"));
    QCOMPARE(g_mapBsFlag.value("0S"), QString("卖出"));
}

void TstFuncHome::stockListFromShippedFiles()
{
    const QStringList list = GetSkInfo();
    // An entry consists of the code, three blanks, the name, a comma and the initials of the name
    // in pinyin.
    QVERIFY(list.contains("600000   浦发银行,PFYH"));
    for (const QString& entry : list)
        QVERIFY2(entry.contains("   ") && entry.contains(','), qPrintable(entry));
}

void TstFuncHome::iniFileInConfigFolder()
{
    WriteIniFile("tst_funchome.ini", "PositionStrategy", {{"buy", "3"}});
    QVERIFY(QFile::exists(configDir() + "/tst_funchome.ini"));
    // sell was not written, but the file exists, so the key is returned with empty text.
    QCOMPARE(ReadIniFile("tst_funchome.ini", "PositionStrategy", {"buy", "sell"}),
             (QHash<QString, QString>{{"buy", "3"}, {"sell", ""}}));
}

void TstFuncHome::tableAsCsv()
{
    QTableWidget table;
    fill(table);
    QTemporaryDir dir;
    QVERIFY(SaveTableAsCsv(&table, {1}, {"报表"}, dir.path() + "/out.csv"));
    QCOMPARE(readAll(dir.path() + "/out.csv"), kTableCsv);
}

void TstFuncHome::tableAsCsvFailsWithoutTableOrPath()
{
    QTableWidget table(1, 1);
    QTemporaryDir dir;
    // Both the missing table and the empty path must be reported as false; the first call has a
    // usable path, which must still not produce a file.
    QVERIFY(!SaveTableAsCsv(nullptr, {}, {}, dir.path() + "/out.csv"));
    QVERIFY(!SaveTableAsCsv(&table, {}, {}, QString()));
    QVERIFY(!QFile::exists(dir.path() + "/out.csv"));
}

void TstFuncHome::saveDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("file chosen") << true;
    QTest::newRow("dialog cancelled") << false;
}

void TstFuncHome::saveDialog()
{
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString path = dir.path() + "/chosen.csv";
    QString title;
    QStringList filters;
    // The lambda runs while SaveExcelFile is waiting and fills local variables by reference, so
    // these have to be declared before the call and outlive it.
    ModalGuard::instance()->answerNext([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // On failure this leaves only the lambda, not the test function, which then goes on with
        // title and filters still empty.
        QVERIFY(dialog);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        if (!accept) {
            dialog->reject();
            return;
        }
        // Deliberately another name than the proposed one, so the checks can tell which path was
        // used.
        dialog->selectFile(path);
        // accept is protected in QFileDialog, so it is called by name through the meta object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QTableWidget table;
    fill(table);
    SaveExcelFile(nullptr, &table, {1}, {"报表"}, dir.path() + "/proposed.csv");
    QCOMPARE(title, QString("另存为"));
    QCOMPARE(filters.value(0), QString("csv文件 (*.csv)"));
    QCOMPARE(QFile::exists(path), accept);
    if (accept)
        QCOMPARE(readAll(path), kTableCsv);
    QVERIFY(!QFile::exists(dir.path() + "/proposed.csv"));
    QVERIFY(ModalGuard::instance()->takeClosed().size() <= 1);
}

// The host deletes the window the dialog was opened on while the dialog is
// open: nothing is written and nothing of either is touched afterwards.
void TstFuncHome::saveDialogParentDeleted()
{
    QTemporaryDir dir;
    // QPointer turns null when the window is deleted, which later proves that the deletion took
    // place.
    QPointer<QWidget> parent = new QWidget;
    parent->show();
    bool asked = false;
    ModalGuard::instance()->answerNext([&](QWidget*) {
        asked = true;
        delete parent.data();
    });
    // The table has no parent, so it outlives the deleted window and its address stays valid
    // during the call.
    QTableWidget table;
    fill(table);
    SaveExcelFile(parent, &table, {}, {}, dir.path() + "/proposed.csv");
    QVERIFY(asked);
    QVERIFY(!parent);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    ModalGuard::instance()->takeClosed();
}

LUMO_GUI_TEST_MAIN(TstFuncHome)
#include "tst_funchome.moc"
