#pragma once
// Internal: paints and edits a table view's cells by their column's editor
// and buttons.
#include <QHash>
#include <QPalette>
#include <QStyledItemDelegate>

namespace Qtitan {

class GridTableColumn;
class GridTableView;

class GridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    GridCellDelegate(GridTableView* view, QObject* parent);

    // The rectangle of a cell's button, counted from the right end.
    static QRect buttonRect(const QRect& cell, int buttonIndex);

    // The bits of a number, by which texts and widths of numbers are kept.
    static quint64 numberKey(double value);

    // Paints a cell of one line of text that fits, with no check box, icon,
    // focus frame or editor, with the pixels the widget's style paints it
    // with, when that style is one that paints such cells in the common
    // way; false (nothing painted) for any other cell or style. The style
    // lays the text out three times to paint it; this lays it out once.
    static bool paintPlainText(QPainter* painter, const QStyleOptionViewItem& option);

    // Numbers as the counter writes them: no group separators, no exponent,
    // decimals kept to at least two places.
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QAbstractItemDelegate* adapted(const GridTableColumn* column) const;
    // What QStyledItemDelegate::paint does, a plain text cell painted by
    // paintPlainText.
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintButtons(QPainter* painter, const QStyleOptionViewItem& option, const GridTableColumn* column) const;

    GridTableView* m_view;
    // The texts of the numbers shown so far, by the bits of their value:
    // every repaint shows the same numbers again.
    mutable QHash<quint64, QString> m_numberTexts;
    // The view's palette with the text in one colour, by the palette's
    // cache key and the colour: coloured cells share them.
    mutable QHash<QPair<qint64, QRgb>, QPalette> m_textPalettes;
};

} // namespace Qtitan
