/*
 * Paints, measures and edits the cells of a table view, choosing between a column's adapted item
 * delegate, its editor repository and the Qt base class. Painting runs from paint, which narrows a
 * cell that has buttons, to paintCell, which fills a style option through initStyleOption and
 * tries paintPlainText before handing the cell to the style. The editor calls ask the column's
 * repository first and fall back to QStyledItemDelegate when it returns null or false. Number
 * texts and coloured palettes are cached from const methods, and a cache that is full is emptied
 * before the next insert.
 */
#include "GridCellDelegate.h"
#include "GridDelegateAdapterEditorRepository.h"
#include "GridProxyModel.h"
#include "GridTableColumn.h"
#include "GridTableView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cstring>

namespace Qtitan {

namespace {

// The number texts kept; beyond this many the cache starts afresh.
constexpr int kMaxNumberTexts = 8192;
// The same for the palettes of coloured texts.
constexpr int kMaxTextPalettes = 64;

// Cuts trailing zeros but leaves at least two decimals: 1.5 starts as "1.500000" and ends as
// "1.50", while 0.1234 starts as "0.123400" and stops at "0.1234" because its last digit is not a
// zero.
QString numberText(double value)
{
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) < text.size() - 3)
        text.chop(1);
    return text;
}

// Styles whose item view cells are the common style's: a background, then
// the text laid out in the cell less the focus frame's margins. A style sheet's
// style may give cells boxes and colours of their own.
bool paintsCommonCells(const QStyle* style)
{
    // The proxy test refuses a style wrapped in a QProxyStyle, which could paint cells its own
    // way. The class name has to match exactly, so a subclass with a meta-object of its own is
    // refused too.
    return style && style->proxy() == style && qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0;
}

} // namespace

GridCellDelegate::GridCellDelegate(GridTableView* view, QObject* parent)
    : QStyledItemDelegate(parent), m_view(view)
{
}

// Button 0 is the rightmost. In a cell 100 wide and 20 high at the origin, the side is 16, button
// 0 covers x 82 to 97 and button 1 covers 64 to 79, which leaves two free pixels between them.
// Painting, text clipping, editor placement and hit testing share this method, so a change here
// moves them together.
QRect GridCellDelegate::buttonRect(const QRect& cell, int buttonIndex)
{
    const int side = qMax(8, cell.height() - 4);
    const int right = cell.right() - 2 - buttonIndex * (side + 2);
    return QRect(right - side + 1, cell.top() + (cell.height() - side) / 2, side, side);
}

QAbstractItemDelegate* GridCellDelegate::adapted(const GridTableColumn* column) const
{
    // The type is the repository's own, and setEditorType builds the adapter class for exactly
    // this type, which is what makes the static cast valid. The result can still be null while no
    // delegate is set.
    if (!column || column->editorType() != GridEditor::DelegateAdapterEditor)
        return nullptr;
    return static_cast<GridDelegateAdapterEditorRepository*>(column->editorRepository())->delegate();
}

void GridCellDelegate::paintButtons(QPainter* painter, const QStyleOptionViewItem& option,
                                    const GridTableColumn* column) const
{
    for (int i = 0; i < column->buttonCount(); ++i)
        column->buttonIcon(i).paint(painter, buttonRect(option.rect, i));
}

quint64 GridCellDelegate::numberKey(double value)
{
    quint64 bits = 0;
    // Copying the bytes avoids the undefined behaviour of reading a double through an integer
    // pointer. As keys, bits also keep 0.0 and -0.0 apart, whose texts differ, and let a NaN be
    // found again although it does not equal itself.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

QString GridCellDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // QVariant's own conversion ignores the locale, so no group separators appear.
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        const quint64 bits = numberKey(number);
        auto known = m_numberTexts.constFind(bits);
        if (known != m_numberTexts.constEnd())
            return known.value();
        // Emptying before the insert keeps the size at or below the limit; a dropped text is
        // simply made again when next shown.
        if (m_numberTexts.size() >= kMaxNumberTexts)
            m_numberTexts.clear();
        return m_numberTexts.insert(bits, numberText(number)).value();
    }
    default:
        return QStyledItemDelegate::displayText(value, locale);
    }
}

// Every refusal comes before the painter is touched, so after false the caller can still paint the
// whole cell through the style.
bool GridCellDelegate::paintPlainText(QPainter* painter, const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const auto others = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                        | QStyleOptionViewItem::WrapText;
    if (!paintsCommonCells(style) || (option.features & others) || !option.icon.isNull() || option.text.isEmpty()
        || (option.state & (QStyle::State_HasFocus | QStyle::State_Editing)) || !option.showDecorationSelected
        || option.decorationPosition != QStyleOptionViewItem::Left)
        return false;
    // The text margin of the common style: the focus frame's margin plus one pixel on either side.
    // Another value would shift the text against cells painted by the style.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    if (textRect.width() <= 0 || textRect.height() <= 0)
        return false;
    QTextOption textOption;
    // ManualWrap breaks only at line separators within the text, so a text too wide for the cell
    // stays on one line and is caught by the width test below.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    QTextLayout layout(option.text, option.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
    }
    // A second valid line means that text was left over after the first one.
    const bool oneLine = line.isValid() && !layout.createLine().isValid();
    layout.endLayout();
    // Longer texts are elided, several lines cut where they leave the cell.
    if (!oneLine || line.naturalTextWidth() > textRect.width())
        return false;
    // Only the top of this rectangle is used. The line is as wide as textRect and aligns its text
    // horizontally by itself, so adding the x of this rectangle would shift the text twice. For
    // centred text 14 high in a cell 20 high, the top lies 3 below the cell's.
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);
    painter->save();
    painter->setClipRect(option.rect);
    // The background, including the selection, has to be drawn before the text or it would cover
    // it.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    // An enabled cell in a window that is not active takes the Inactive colours; a disabled cell
    // stays Disabled either way.
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(option.palette.color(group, option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                        : QPalette::Text));
    layout.draw(painter, QPointF(textRect.x(), placed.top()));
    painter->restore();
    return true;
}

void GridCellDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    // This fills the copy, since the caller's option is const. The style is then called directly,
    // because QStyledItemDelegate::paint would fill an option a second time.
    initStyleOption(&cell, index);
    if (paintPlainText(painter, cell))
        return;
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // A cell of a plain colour gets a palette that writes its text in that
    // colour, shared with the other cells of that colour and palette; the
    // base class would copy and change the palette for every such cell.
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // Brushes, missing colours and indexes of another model go the ordinary way; the flag set
    // below belongs to the view's own proxy.
    if (foreground.userType() != QMetaType::QColor || index.model() != m_view->m_proxy) {
        QStyledItemDelegate::initStyleOption(option, index);
        return;
    }
    const QColor colour = foreground.value<QColor>();
    // The cache key changes when a palette is modified, so a changed view palette does not meet
    // entries made from the old one.
    const QPair<qint64, QRgb> key(option->palette.cacheKey(), colour.rgba());
    auto known = m_textPalettes.constFind(key);
    if (known == m_textPalettes.constEnd()) {
        if (m_textPalettes.size() >= kMaxTextPalettes)
            m_textPalettes.clear();
        QPalette palette = option->palette;
        // Without a colour group this sets the text for active, inactive and disabled cells alike.
        // HighlightedText is untouched, so selected cells keep the selection's text colour.
        palette.setBrush(QPalette::Text, colour);
        known = m_textPalettes.insert(key, palette);
    }
    option->palette = known.value();
    // The flag is up for the base call alone: the foreground was read before it, and the palette
    // already holds the colour.
    m_view->m_proxy->setForegroundTaken(true);
    QStyledItemDelegate::initStyleOption(option, index);
    m_view->m_proxy->setForegroundTaken(false);
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridTableColumn* column = m_view->getColumn(index.column());
    if (QAbstractItemDelegate* delegate = adapted(column)) {
        // An adapted delegate gets the full cell rectangle, and any buttons are painted over its
        // result afterwards.
        delegate->paint(painter, option, index);
    } else if (!column || (column->buttonCount() == 0 && column->textElideMode() == option.textElideMode)) {
        paintCell(painter, option, index);
    } else {
        QStyleOptionViewItem cell(option);
        if (column)
            cell.textElideMode = column->textElideMode();
        // The text ends short of the leftmost button, which has the highest index. With two
        // buttons in the 100 by 20 cell, that button starts at 64 and the text's right edge
        // becomes 62.
        if (column && column->buttonCount() > 0)
            cell.rect.setRight(buttonRect(option.rect, column->buttonCount() - 1).left() - 2);
        paintCell(painter, cell, index);
    }
    if (column && column->buttonCount() > 0)
        paintButtons(painter, option, column);
}

QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridTableColumn* column = m_view->getColumn(index.column());
    QAbstractItemDelegate* delegate = adapted(column);
    QSize size = delegate ? delegate->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
    // One cell height is reserved for a button, enough for the square and its gaps: two buttons at
    // height 20 add 40, and paint takes 37. An option without a rectangle uses the hinted height
    // instead.
    if (column && column->buttonCount() > 0)
        size.rwidth() += column->buttonCount() * (option.rect.height() > 0 ? option.rect.height() : size.height());
    return size;
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const GridTableColumn* column = m_view->getColumn(index.column());
    QWidget* editor = column ? column->editorRepository()->createEditorWidget(parent, option, index) : nullptr;
    if (!editor)
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The GridEditor becomes a child of the widget and is deleted with it, so nothing here keeps
    // the pointer. It is given the model's index, not the view's.
    if (editor && column)
        m_view->editorOpened(new GridEditor(column->editorRepository(), editor, m_view->mapToModel(index)));
    return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const GridTableColumn* column = m_view->getColumn(index.column());
    if (!column || !column->editorRepository()->setEditorData(editor, index))
        QStyledItemDelegate::setEditorData(editor, index);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const GridTableColumn* column = m_view->getColumn(index.column());
    if (!column || !column->editorRepository()->setModelData(editor, model, index))
        QStyledItemDelegate::setModelData(editor, model, index);
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const GridTableColumn* column = m_view->getColumn(index.column());
    QRect rect = option.rect;
    // The editor ends where the painted text would, so the buttons stay visible and can be clicked
    // during editing.
    if (column && column->buttonCount() > 0)
        rect.setRight(buttonRect(option.rect, column->buttonCount() - 1).left() - 2);
    editor->setGeometry(rect);
}

bool GridCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    const GridTableColumn* column = m_view->getColumn(index.column());
    // The event type is tested before the cast to QMouseEvent, since other events arrive here too.
    if (column && column->buttonCount() > 0 && event->type() == QEvent::MouseButtonRelease) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        for (int i = 0; i < column->buttonCount(); ++i) {
            if (buttonRect(option.rect, i).contains(pos)) {
                m_view->buttonHit(index, i);
                // Returning true consumes the release, so neither an adapted delegate nor the base
                // class acts on a button click as well.
                return true;
            }
        }
    }
    if (QAbstractItemDelegate* delegate = adapted(column))
        return delegate->editorEvent(event, model, option, index);
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace Qtitan
