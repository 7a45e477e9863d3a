/*
 * Walks a live widget tree and records each text that has less room than it needs. The scan sends
 * a widget to the check for its class, which asks the style or the item delegate how much space is
 * left for the text, measures the text with the widget's own font metrics, and passes a shortfall
 * to the common filter. That filter drops kept and repeated findings and adds the current place,
 * so the place and the kept list have to be set before the scan they apply to. Findings pile up
 * over several scans. Geometry is read as it stands, so the widgets must already be shown and laid
 * out.
 */
#include "ClipFinder.h"

#include "SwitchEx.h"
#include "SwitchItem.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The text as drawn: mnemonic ampersands gone.
QString shownText(QString text)
{
    // A doubled ampersand stands for one drawn ampersand, so it is parked as a control character
    // while the single ones are removed, then put back. "Save && &Exit" becomes "Save & Exit";
    // removing first would lose both kinds.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// How far a line of text reaches: its advance, except that a trailing
// full-width punctuation mark (a colon, a comma, a full stop) draws in the
// left half of its cell, so only its glyph counts.
int lineWidth(const QFontMetrics& metrics, const QString& line)
{
    if (line.isEmpty())
        return 0;
    const QChar last = line.back();
    if (QStringLiteral("：，。、；！？").contains(last)) {
        const QString head = line.left(line.size() - 1);
        // The last glyph counts up to the right edge of its ink, measured from where the advance
        // of the text before it ends. QRect::right() is the last pixel inside the rectangle, hence
        // the 1. If the head advances 40 and the mark's ink ends at pixel 4, the line reaches 45,
        // though its full cell might end at 52.
        return metrics.horizontalAdvance(head) + metrics.boundingRect(last).right() + 1;
    }
    return metrics.horizontalAdvance(line);
}

// Text breaks only at explicit newlines here, so the result is the width needed without word
// wrapping. Empty text gives 0.
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, lineWidth(metrics, line));
    return widest;
}

} // namespace

// Gives a name such as "QLabel#title". Findings begin with it, so a kept prefix has to be written
// in this form. A widget without an object name ends in a bare "#".
QString ClipFinder::describe(const QWidget* widget)
{
    return QStringLiteral("%1#%2").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

void ClipFinder::scan(QWidget* root)
{
    // findChildren goes down through all levels but leaves out the root itself, so the root is put
    // in front to be checked too.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // isVisible() stays true for a widget that is wholly clipped or covered, so the visible
        // region is tested as well.
        if (!widget->isVisible() || widget->visibleRegion().isEmpty())
            continue;
        checkInsideHolders(widget);
        // The first cast that fits decides, so a widget gets at most one check of its class. A
        // subclass counts as its base, and a new branch for a more special class must stand before
        // the one for its base. The checks against holders and siblings run outside this chain.
        if (auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(label);
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            checkPushButton(button);
        else if (auto* box = qobject_cast<QCheckBox*>(widget))
            checkIndicatorButton(box, QStyle::SE_CheckBoxContents);
        else if (auto* radio = qobject_cast<QRadioButton*>(widget))
            checkIndicatorButton(radio, QStyle::SE_RadioButtonContents);
        else if (auto* tool = qobject_cast<QToolButton*>(widget))
            checkToolButton(tool);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            checkCombo(combo);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            checkLineEdit(edit);
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            checkTabs(tabs);
        else if (auto* header = qobject_cast<QHeaderView*>(widget))
            checkHeader(header);
        else if (auto* table = qobject_cast<QTableView*>(widget))
            checkCells(table);
        else if (auto* list = qobject_cast<QListView*>(widget))
            checkListItems(list);
        else if (auto* bar = qobject_cast<QProgressBar*>(widget))
            checkProgress(bar);
        else if (auto* items = dynamic_cast<CSwitchEx*>(widget))
            checkSwitchItems(items);
        checkSiblings(widget);
    }
}

// Kept prefixes and duplicates are compared with the bare finding, before the place is added. A
// finding that turns up again under another place is therefore listed once, with the first place,
// and kept prefixes must not include the bracketed place.
void ClipFinder::add(const QString& finding)
{
    for (const QString& kept : qAsConst(m_kept)) {
        if (finding.startsWith(kept))
            return;
    }
    if (m_seen.contains(finding))
        return;
    m_seen.insert(finding);
    m_found << (m_place.isEmpty() ? finding : QStringLiteral("[%1] %2").arg(m_place, finding));
}

// Builds the common form for a width that falls short, such as: QLabel#title "Price": 30 px of 42.
// The text is cut to 60 characters, so two long texts that differ only after that give the same
// finding if the widths agree too, and add() keeps one.
void ClipFinder::report(const QWidget* widget, const QString& text, int room, int needed)
{
    add(QStringLiteral("%1 \"%2\": %3 px of %4").arg(describe(widget), text.left(60)).arg(room).arg(needed));
}

// What a widget shows lies inside every widget that holds it, up to the
// window (the contents of a scroll area scroll instead).
void ClipFinder::checkInsideHolders(QWidget* widget)
{
    if (!showsText(widget) || widget->isWindow())
        return;
    QRect shown = shownRect(widget);   // in the parent's coordinates
    for (QWidget* holder = widget->parentWidget(); holder; holder = holder->parentWidget()) {
        if (!holder->rect().contains(shown)) {
            add(QStringLiteral("%1 at %2,%3 %4x%5 is cut by %6 (%7x%8)")
                    .arg(describe(widget))
                    .arg(shown.x())
                    .arg(shown.y())
                    .arg(shown.width())
                    .arg(shown.height())
                    .arg(describe(holder))
                    .arg(holder->width())
                    .arg(holder->height()));
            // The innermost holder that cuts the widget is named and the walk ends, so a widget
            // yields at most one such finding.
            return;
        }
        auto* area = qobject_cast<QAbstractScrollArea*>(holder->parentWidget());
        if (holder->isWindow() || (area && area->viewport() == holder))
            return;
        // The rectangle moves into the coordinates of the next holder out. With a holder at 10,20
        // a rectangle at 5,5 becomes 15,25; without this step the next comparison would mix two
        // coordinate systems.
        shown.translate(holder->pos());
    }
}

bool ClipFinder::showsText(QWidget* widget)
{
    return qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)
        || qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget)
        || qobject_cast<QAbstractSpinBox*>(widget);
}

// Where a widget shows something: a label (transparent) only where its
// text is, any other widget all over.
QRect ClipFinder::shownRect(QWidget* widget)
{
    auto* label = qobject_cast<QLabel*>(widget);
    // An empty label or one with a pixmap has no text rectangle to measure, so its whole geometry
    // counts.
    if (!label || label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
        return widget->geometry();
    // Left and right alignment swap in a right-to-left layout, so the alignment is resolved before
    // the text is placed.
    const int align = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
    const QRect text = label->wordWrap()
        ? label->fontMetrics().boundingRect(label->contentsRect(), align | Qt::TextWordWrap, label->text())
        : label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), align, label->isEnabled(),
                                       label->text());
    // Moves the text from label to parent coordinates, the same system geometry() uses. The part
    // beyond the label is cut off because it isn't drawn; checkLabel() reports that shortfall by
    // itself.
    return text.translated(label->pos()).intersected(label->geometry());
}

// Two widgets of one parent that show texts do not cover each other.
void ClipFinder::checkSiblings(QWidget* widget)
{
    if (!showsText(widget) || !widget->parentWidget() || widget->isWindow())
        return;
    const QList<QWidget*> siblings =
        widget->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* other : siblings) {
        if (other == widget || !other->isVisible() || !showsText(other) || other->isWindow())
            continue;
        // Both widgets of a pair come through here during a scan, and the one earlier in the child
        // list does the comparison. With children A and B, A tests B, while B skips A.
        if (siblings.indexOf(other) < siblings.indexOf(widget))
            continue;   // each pair once
        // QRect::intersects() needs a shared pixel, so widgets that merely stand edge to edge
        // pass. For labels only the text areas are compared, so their empty parts may overlap.
        if (shownRect(widget).intersects(shownRect(other)))
            add(QStringLiteral("%1 covers %2").arg(describe(widget), describe(other)));
    }
}

// The painted items of a switch bar get the room their labels ask for.
void ClipFinder::checkSwitchItems(CSwitchEx* bar)
{
    QVector<SwitchItem*> shown = bar->endItems();
    // The end items are joined by the items of the current visible range. value() gives null for
    // an index past the end, which the loop below skips.
    for (int i = bar->firstVisible(); i < bar->firstVisible() + bar->visibleCount(); ++i)
        shown << bar->items().value(i);
    for (SwitchItem* item : shown) {
        if (!item || item->separator || item->label.isEmpty())
            continue;
        // Half a pixel of tolerance absorbs rounding in the fractional layout. An item 40.2 wide
        // that needs 41 is reported, as 40 px of 41, while one 40.6 wide passes.
        const QSizeF needed = bar->CalcItemSize(item);
        if (item->rect.width() + 0.5 < needed.width())
            report(bar, item->label, int(item->rect.width()), int(std::ceil(needed.width())));
    }
}

void ClipFinder::checkProgress(QProgressBar* bar)
{
    if (!bar->isTextVisible() || bar->text().isEmpty())
        return;
    // A widget's own initStyleOption() is protected in Qt, so the fields the style needs are
    // filled in from outside. The other checks that ask for a sub-element do the same, and a field
    // left out there can shift the rectangle the style returns.
    QStyleOptionProgressBar option;
    option.initFrom(bar);
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.progress = bar->value();
    option.text = bar->text();
    option.textVisible = true;
    option.textAlignment = bar->alignment();
    const QRect label = bar->style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, bar);
    const QSize needed = bar->fontMetrics().boundingRect(bar->text()).size();
    // Height has two pixels of slack because the font's bounding box is taller than most glyphs,
    // while width has none. Text 16 high passes in a label area of 14 and fails in 13. The finding
    // names both sizes, so it doesn't go through report().
    if (label.height() + 2 < needed.height() || label.width() < needed.width())
        add(QStringLiteral("%1 \"%2\": %3x%4 px of %5x%6").arg(describe(bar), bar->text())
                     .arg(label.width()).arg(label.height()).arg(needed.width()).arg(needed.height()));
}

// Yields at most one finding, and width comes first. Plain unwrapped text is then checked by its
// ink, and wrapped text, plain or rich, by its total height. Rich text without wrapping is checked
// for width alone.
void ClipFinder::checkLabel(QLabel* label)
{
    if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
        return;
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // With AutoText the label decides by Qt::mightBeRichText(), so the same test is used here;
    // otherwise tags would be measured as visible characters, or the other way round.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    QSize needed;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setHtml(label->text());
        // A QTextDocument has a margin of its own by default, which would be added to both sizes.
        // The label's margin has already been taken from the room.
        document.setDocumentMargin(0);
        // The text width must be set before the sizes are read, since it decides where lines break
        // and so how high the document gets.
        if (label->wordWrap())
            document.setTextWidth(room.width());
        needed = QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
    } else {
        // A label treats ampersands as mnemonics only when it has a buddy; without one they are
        // drawn and must be measured.
        const QString text = label->buddy() ? shownText(label->text()) : label->text();
        const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
        // The 100000 stands for unlimited space, so only the room's width, and only with wrapping
        // on, can break lines. A single word wider than the room still comes back wider and is
        // caught by the width test.
        needed = label->fontMetrics().boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000),
                                                    flags, text).size();
        // The bounding rectangle counts the full cell of a trailing full-width mark, so the width
        // is taken from widestLine() instead and only the height is kept.
        if (!label->wordWrap())
            needed.setWidth(widestLine(label->fontMetrics(), text));
    }
    if (needed.width() > room.width())
        report(label, label->text(), room.width(), needed.width());
    else if (!rich && !label->wordWrap() && !inkFitsHeight(label, room))
        add(QStringLiteral("%1 \"%2\": %3 px high").arg(describe(label), label->text().left(60)).arg(room.height()));
    else if (label->wordWrap() && needed.height() > room.height() + 2)
        add(QStringLiteral("%1 \"%2\": %3 px high of %4").arg(describe(label), label->text().left(60))
                .arg(room.height()).arg(needed.height()));
}

// The glyphs of a one-line label stay inside its room, placed as the
// label places its line.
bool ClipFinder::inkFitsHeight(QLabel* label, const QRect& room)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    const int align = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
    const QRect box = label->style()->itemTextRect(metrics, room, align, true, label->text());
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        // Blank lines are skipped but still count in i, so later lines keep their place. With the
        // box top at 4, an ascent of 12 and a line spacing of 15, the baselines are 16 and 31.
        const int baseline = box.top() + i * metrics.lineSpacing() + metrics.ascent();
        // The tight rectangle is relative to the baseline, with a negative top for what rises
        // above it. A top of -9 on baseline 16 gives ink from 7. Ink is compared instead of the
        // line's height, so a line box may overhang the room as long as its glyphs don't.
        const QRect ink = metrics.tightBoundingRect(lines.at(i)).translated(0, baseline);
        if (ink.top() < room.top() || ink.bottom() > room.bottom())
            return false;
    }
    return true;
}

void ClipFinder::checkPushButton(QPushButton* button)
{
    const QString text = shownText(button->text());
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int needed = widestLine(button->fontMetrics(), text);
    // The icon shares the contents rectangle with the text, so its width and a gap of 4 are added.
    // Text of 50 with a 16 px icon needs 70.
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    if (contents.width() < needed)
        report(button, text, contents.width(), needed);
}

// Serves check boxes and radio buttons alike. The sub-element passed in must belong to the
// button's kind, because it selects the rectangle beside the indicator.
void ClipFinder::checkIndicatorButton(QAbstractButton* button, QStyle::SubElement element)
{
    const QString text = shownText(button->text());
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(element, &option, button);
    const int needed = widestLine(button->fontMetrics(), text);
    if (contents.width() < needed)
        report(button, text, contents.width(), needed);
}

void ClipFinder::checkToolButton(QToolButton* button)
{
    if (button->toolButtonStyle() == Qt::ToolButtonIconOnly || button->text().isEmpty())
        return;
    // The whole button is compared with its own size hint, which takes in the icon and frame along
    // with the text, so the reported widths are those of the button and not of the text.
    if (button->width() < button->sizeHint().width())
        report(button, button->text(), button->width(), button->sizeHint().width());
}

void ClipFinder::checkCombo(QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // Entries that aren't selected are measured too, since choosing one puts it into the same
    // field. They are marked "(entry)", though report() cuts that mark off when the text is
    // already 60 characters long.
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        int needed = widestLine(combo->fontMetrics(), text);
        if (!combo->itemIcon(i).isNull())
            needed += combo->iconSize().width() + 4;
        if (field.width() < needed)
            report(combo, text + (i == combo->currentIndex() ? QString() : QStringLiteral(" (entry)")),
                   field.width(), needed);
    }
}

void ClipFinder::checkLineEdit(QLineEdit* edit)
{
    // In the other echo modes the characters typed are not what is drawn, so their width would say
    // nothing.
    if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal)
        return;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins text = edit->textMargins();
    // A contents width of 100 with text margins of 3 on each side leaves 94, and 90 after the side
    // margin.
    room = room.marginsRemoved(text).adjusted(2, 0, -2, 0);   // the edit's own side margin
    const int needed = widestLine(edit->fontMetrics(), edit->text());
    if (room.width() < needed)
        report(edit, edit->text(), room.width(), needed);
}

void ClipFinder::checkTabs(QTabBar* tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i))
            continue;
        QStyleOptionTab option;
        option.initFrom(tabs);
        // initFrom() sets the rectangle of the whole bar, so it has to be replaced by the tab's
        // own; otherwise a tab would seem to have the bar's full width.
        option.rect = tabs->tabRect(i);
        option.text = tabs->tabText(i);
        option.shape = tabs->shape();
        const QRect text = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
        const int needed = widestLine(tabs->fontMetrics(), shownText(tabs->tabText(i)));
        if (text.width() < needed)
            report(tabs, tabs->tabText(i), text.width(), needed);
    }
}

void ClipFinder::checkHeader(QHeaderView* header)
{
    QAbstractItemModel* model = header->model();
    if (!model)
        return;
    // Sections are addressed by logical index throughout, as headerData() and sectionSize()
    // expect, so columns the user has moved are still paired with their own titles.
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0)
            continue;
        const QString text = model->headerData(logical, header->orientation()).toString();
        if (text.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = logical;
        option.text = text;
        option.orientation = header->orientation();
        // A section has its own size along the header and shares the header's size across it. A
        // horizontal section of 80 in a header 24 high gives 80x24; in a vertical header the two
        // change roles.
        option.rect = header->orientation() == Qt::Horizontal
            ? QRect(0, 0, header->sectionSize(logical), header->height())
            : QRect(0, 0, header->width(), header->sectionSize(logical));
        const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const int needed = widestLine(header->fontMetrics(), text);
        if (label.width() < needed)
            report(header, text, label.width(), needed);
    }
}

void ClipFinder::checkListItems(QListView* list)
{
    QAbstractItemModel* model = list->model();
    // In a left-to-right flow several items share a line, so the distance to the viewport's edge
    // would not be one item's room.
    if (!model || list->flow() != QListView::TopToBottom)
        return;
    for (int row = 0; row < std::min(model->rowCount(), 50); ++row) {
        const QModelIndex index = model->index(row, list->modelColumn());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || list->isRowHidden(row))
            continue;
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.font = list->font();
        option.fontMetrics = list->fontMetrics();
        const int needed = list->itemDelegate(index)->sizeHint(option, index).width();
        // The room runs from the item's left edge to the right edge of the viewport. An item
        // starting at 4 in a viewport of 200 has 196.
        const int room = list->viewport()->width() - list->visualRect(index).left();
        if (room < needed) {
            report(list, QStringLiteral("row %1 ").arg(row) + text, room, needed);
            // One cut row is enough for a list, and at most the first 50 rows are looked at, which
            // bounds the time on large models.
            break;
        }
    }
}

void ClipFinder::checkCells(QTableView* table)
{
    QAbstractItemModel* model = table->model();
    if (!model)
        return;
    const int rows = std::min(model->rowCount(), 50);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table->isColumnHidden(column) || table->columnWidth(column) == 0)
            continue;
        for (int row = 0; row < rows; ++row) {
            if (table->isRowHidden(row))
                continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QStyleOptionViewItem option;
            option.initFrom(table->viewport());
            option.font = table->font();
            option.fontMetrics = table->fontMetrics();
            option.rect = table->visualRect(index);
            // The delegate that paints the cell is asked for its size, so its padding and any
            // decoration it reckons with count along with the text.
            const int needed = table->itemDelegate(index)->sizeHint(option, index).width();
            if (table->columnWidth(column) < needed) {
                report(table, QStringLiteral("row %1 col %2 ").arg(row).arg(column) + text,
                       table->columnWidth(column), needed);
                // Leaves only the row loop: a column gives one finding, for its first cut cell,
                // and the next column is still checked.
                break;
            }
        }
    }
}
