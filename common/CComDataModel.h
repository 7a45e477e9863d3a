#pragma once
// The table model behind every data grid: rows of texts as the counter
// returns them, typed per column, right-aligned and coloured by row.
#include "lumotrade_global.h"

#include "QtitanDef.h"

#include <QAbstractItemModel>
#include <climits>
#include <QColor>
#include <QMap>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <vector>
#include <functional>

class LUMO_EXPORT ComDataModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ComDataModel(QObject* parent = nullptr);

    void setHeaderList(QStringList headers, Qt::Orientation orientation);
    void setDataType(QList<Qtitan::modelDataType> kinds);
    void setEditCols(QList<int> columns);
    // Colours rows by a rule: rule(row) < 0 down, > 0 up, 0 none; an empty
    // rule reads the sign or the buy/sell mark of the row's text in column.
    void setColorBase(int column, QColor up, QColor level, QColor down, bool allColumns,
                      const std::function<int(int)>& rule);

    // Refill: set m_rowCount to 0, addDeqeue every row, then updateGrid.
    // Rows added after the shown ones, with none of those written since,
    // are announced as inserted and nothing else: the rows shown stay as
    // they are (and with nothing written, nothing is announced). A change
    // of the rows shown announces every row and the layout.
    void addDeqeue(QStringList row);
    void updateGrid();
    void setData(int row, int column, QString text);
    QString getData(int row, int column) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int storedRows() const { return int(m_rows.size()); }
    // A stored row changed since the last updateGrid.
    void written(int row) { m_firstWritten = qMin(m_firstWritten, row); }
    // Announces the change of the rows shown: their data and the layout.
    void announceShownRows(int target);
    QString cellText(int row, int column) const;
    QVariant foreground(int row, int column) const;
    // The sign of a stored row by its colour column's text, worked out once
    // for all the row's cells until the row or the rule changes.
    int rowSign(int row) const;
    void forgetSign(int row);
    // Takes the stored rows from first on off the store; they are freed
    // later, a slice per turn of the event loop: freeing the strings of
    // thousands of rows at once stalls the loop.
    void dropRowsFrom(int first);
    void freeDroppedSlice();

    int m_itemFlags;
    std::deque<QStringList> m_rows;
    QStringList m_headers;
    QList<Qtitan::modelDataType> m_columnKinds;
    QList<int> m_editCols;

public:
    // The rows the model reports. Pages rewind it to 0 before a refill.
    int m_rowCount = 0;

private:
    int m_shownRows = 0;
    // The first stored row written since the last updateGrid (INT_MAX none),
    // and whether the columns, their kinds or colours changed since.
    int m_firstWritten = INT_MAX;
    bool m_columnsChanged = false;
    // Set while updateGrid announces a change: the views then see the
    // published count, as the model contract asks.
    bool m_publishing = false;
    int m_colorColumn = 0;
    QColor m_upColor;
    QColor m_levelColor;
    QColor m_downColor;
    QMap<int, std::function<int(int)>> m_colorRules;
    bool m_colorAllColumns = false;
    mutable std::vector<qint8> m_rowSigns;   // per stored row; kUnknownSign until worked out
    std::deque<QStringList> m_dropped;       // rows taken off the store, not yet freed
    QTimer m_freeDropped;
};
