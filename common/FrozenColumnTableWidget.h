#pragma once
// A stock table whose first columns stay in place while the rest scrolls:
// an overlay table lies over the frozen columns and follows the main one.
// Overlay columns: 0 a check box (one row at a time), 1 the "卖出"/"买入"
// links, 2 the code, 3 the name.
#include "lumotrade_global.h"

#include <QList>
#include <QModelIndex>
#include <QTableWidget>

class LUMO_EXPORT FrozenColumnTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit FrozenColumnTableWidget(QWidget* parent = nullptr);
    ~FrozenColumnTableWidget() override;

    // Creates the overlay; call once before anything else.
    void Parpare(int frozenCount);
    void SortByColumn(int column);
    void SetNotSortColumn(QList<int> columns) { m_notSortColumns = columns; }

    void SetDoubleItem(int row, int column, QTableWidgetItem* item, QTableWidgetItem* overlayItem);
    void SetDoubleWidget(int row, int column, QWidget* widget);
    void SetDoubleColumnWidth(int column, int width);
    void SetDoubleRowCount(int rows);
    void SetDoubleColumnCount(int columns);
    void SetDoubleHorizontalHeaderLabels(const QStringList& labels);
    void SetDoubleHideColumns(QList<int> columns);

    // The checked row with its code and name; -1 and a prompt when none is.
    int GetCurrRow(QString& code, QString& name);
    int GetCurrRow();
    QString GetRowStockCode(int row);

    QTableWidget* frozenTable() const { return m_frozenTable; }

public slots:
    void updateSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateSectionHeight(int logicalIndex, int oldSize, int newSize);
    void changeCheck(int row, int col);

signals:
    void signal_onclickedSell(QModelIndex index);
    void signal_onclickedBuy(QModelIndex index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void init();
    void updateFrozenTableGeometry();
    static QTableWidgetItem* placeholder(const QTableWidgetItem* twin);

    QTableWidget* m_frozenTable = nullptr;
    int m_frozenCount = 1;
    int m_checkedRow = 0;
    int m_checkedCol = 0;
    QList<int> m_notSortColumns;
    bool m_descending = false;
};
