#pragma once
#include "GridEditor.h"
#include "GridTableViewOptions.h"
#include "GridViewBase.h"

#include <QFont>
#include <QHash>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QLabel;
class QLocale;
class QScrollBar;
class QStyle;
class QTableView;
class QWidget;

namespace Qtitan {

class CellButtonClickEventArgs;
class CellClickEventArgs;
class DragArgs;
class GridCellDelegate;
class GridColumnBase;
class GridProxyModel;
class GridTableColumn;
class GridTableWidget;

// The table view of a grid. Columns are addressed by their model column;
// rows by their position in the view, mapped to model rows by getRow.
class QTITANGRID_EXPORT GridTableView : public GridViewBase
{
    Q_OBJECT
public:
    enum FocusActivation
    {
        NoActivation = 0,
        ActivateEditor = 1   // open the cell's editor after moving the focus
    };

    explicit GridTableView(Grid* grid);
    ~GridTableView() override;

    void setModel(QAbstractItemModel* model, const QList<modelDataType>& kinds = {}) override;
    QAbstractItemModel* model() const override;
    void bestFit(int flags = FitHeader | FitCells) override;
    int getRowCount() const override;
    GridRow getRow(int rowIndex) const override;

    GridTableViewOptions& options() { return m_options; }
    const GridTableViewOptions& options() const { return m_options; }

    int getColumnCount() const;
    // The column of a model column; null outside the model's columns.
    GridTableColumn* getColumn(int modelColumn) const;
    GridTableColumn* columnByVisualIndex(int visualIndex) const;

    QScrollBar* verticalScrollBar() const;
    QScrollBar* horizontalScrollBar() const;

    // Lines of text shown under the rows.
    void setRemarkList(const QStringList& lines);
    QStringList remarkList() const { return m_remarks; }

    void deselectAll();
    void setCellFocus(const QModelIndex& modelIndex, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      FocusActivation activation = NoActivation);
    QModelIndex focusedModelIndex() const;

    // View positions and model indexes.
    QModelIndex mapToModel(const QModelIndex& viewIndex) const;
    QModelIndex mapFromModel(const QModelIndex& modelIndex) const;

    // The widget that draws the rows (for embedding and tests).
    QTableView* tableWidget() const;
    QWidget* bodyWidget() const { return m_body; }

    void bestFitColumn(int modelColumn, int flags);
    // Fits these columns, measuring one sample of rows for all of them.
    void bestFitColumns(const QVector<int>& modelColumns, int flags);
    void applyOptions();

signals:
    void cellClicked(Qtitan::CellClickEventArgs* args);
    void cellDblClicked(Qtitan::CellClickEventArgs* args);
    void columnMoved(const Qtitan::GridColumnBase* column, int fromVisualIndex);
    void editorCreated(Qtitan::GridEditor* editor);
    void startDragDrop(Qtitan::DragArgs* args);
    void endDragDrop(Qtitan::DragArgs* args);

private:
    friend class Grid;
    friend class GridCellDelegate;
    friend class GridTableWidget;

    void syncColumns() const;
    void emitCellSignal(const QModelIndex& viewIndex, bool dbl);
    void onSectionMoved(int logical, int oldVisual, int newVisual);
    bool editAllowed(const QModelIndex& viewIndex, int trigger) const;
    void editorOpened(GridEditor* editor);
    void buttonHit(const QModelIndex& viewIndex, int buttonIndex);
    // A row measured when fitting: its place in the view and in the model.
    struct SampleRow
    {
        int view;
        int model;
    };
    // The rows a fit measures: the shown rows and an even spread of the others.
    QVector<SampleRow> fitSample() const;
    void fitColumn(int modelColumn, int flags, const QVector<SampleRow>& sample);
    // The widest of the column's cells in the sample.
    int cellsWidth(int modelColumn, const QVector<SampleRow>& sample) const;
    // The width a plain text asks for without its cell's margins, measured
    // only when the text is new to the view.
    int textWidth(const QString& text) const;
    // The same for the text of a cell's value; numbers are kept by value.
    int valueWidth(const QVariant& value, const QLocale& locale) const;
    // What a plain text's cell needs beyond the text.
    int plainTextExtra() const;
    // The header's width for a column, measured once for each caption.
    int headerWidth(int modelColumn) const;
    // Forgets the measured texts and captions when the fonts, styles or
    // header settings they were measured with changed.
    void checkFitCaches() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:

    QWidget* m_body;
    QLabel* m_groupPanel;
    QLabel* m_remarkLabel;
    GridTableWidget* m_widget;
    GridProxyModel* m_proxy;
    GridCellDelegate* m_delegate;
    GridTableViewOptions m_options;
    QStringList m_remarks;
    mutable QVector<GridTableColumn*> m_columns;
    bool m_applyingLayout = false;
    // The widths of the plain texts fitted so far (rounded up), for the font
    // and style they were measured with: shaping a text is what costs, and
    // every page of a refill shows many of the texts of the pages before.
    mutable QHash<QString, int> m_textAdvances;
    mutable QHash<quint64, int> m_doubleAdvances;   // by the bits of the value
    mutable QHash<qint64, int> m_integerAdvances;
    mutable QFont m_advanceFont;
    mutable QPointer<QStyle> m_advanceStyle;
    // The header's widths by caption, for the header's font, style, sort
    // indicator and section bounds they were measured with; emptied when
    // the header's style sheet changes.
    QObject* m_header = nullptr;   // the columns' header, watched for style changes
    mutable QHash<QString, int> m_headerHints;
    mutable QFont m_hintFont;
    mutable QPointer<QStyle> m_hintStyle;
    mutable int m_hintBounds[3] = {0, 0, 0};
};

} // namespace Qtitan
