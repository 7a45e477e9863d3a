// CSV export of a table widget.
#include "Func.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTableWidget>

namespace {

QString itemText(const QTableWidgetItem* item)
{
    return item ? item->text() : QString();
}

} // namespace

bool SaveTableAsCsv(const QTableWidget* table, const QList<int>& skipColumns,
                    const QStringList& firstLines, const QString& path)
{
    if (!table || path.isEmpty())
        return false;
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << itemText(table->horizontalHeaderItem(c));
    QList<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c)
            row << itemText(table->item(r, c));
        rows << row;
    }
    return WriteCsvFile(path, BuildCsvText(headers, rows, skipColumns, firstLines));
}

// The dialog is made on the heap behind a guard: the host may delete the
// parent, and the dialog with it, while the dialog runs its own loop.
void SaveExcelFile(QWidget* parent, QTableWidget* table, QList<int> skipColumns,
                   QList<QString> firstLines, QString fileName)
{
    if (!table)
        return;
    QPointer<QTableWidget> guardedTable(table);
    QPointer<QFileDialog> dialog = new QFileDialog(parent, QCoreApplication::translate("QObject", "另存为"), fileName,
                                                   QCoreApplication::translate("QObject", "csv文件 (*.csv);;"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    const bool chosen = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return;
    const QStringList files = dialog->selectedFiles();
    delete dialog.data();
    if (chosen && guardedTable && !files.value(0).isEmpty())
        SaveTableAsCsv(guardedTable, skipColumns, firstLines, files.value(0));
}
