/*
 * Implements a bar of clickable items, horizontal or vertical, with a main list that scrolls
 * behind a more-button and an end list that is laid out in full. Each item's extent along the bar
 * lives in its own rect; ReLayout feeds the extents to SwitchLayout::compute and writes the
 * resulting cells back, and hit testing and painting then read those cells. A press selects an
 * item and runs its action or pops up its menu, and the mode chooses how items are drawn. Actions
 * may rebuild or delete the bar, so code that runs after one must first check that the bar still
 * exists.
 */
#include "SwitchEx.h"
#include "SwitchLayout.h"

#include <CSkin.h>

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

// The arrows of the more-button and of menu items, built once.
const QString& SWITCH_ARROW_LEFT()
{
    static const QString arrow = QStringLiteral("◀");
    return arrow;
}
const QString& SWITCH_ARROW_RIGHT()
{
    static const QString arrow = QStringLiteral("▶");
    return arrow;
}
const QString& SWITCH_ARROW_UP()
{
    static const QString arrow = QStringLiteral("▲");
    return arrow;
}
const QString& SWITCH_ARROW_DOWN()
{
    static const QString arrow = QStringLiteral("▼");
    return arrow;
}

PelnoraSkin::CSkin& skin()
{
    return *PelnoraSkin::CSkin::Instance();
}

// Leaves a border of one unit on each side, so a 100 by 30 cell gives 98 by 28 and a fill of it
// spares the frame around the cell.
QRectF innerOf(const QRectF& rect)
{
    return rect.adjusted(1, 1, -1, -1);
}

constexpr int kSingleLine = Qt::AlignCenter | Qt::TextSingleLine;
// Used with columnRect to stack the characters of a label in a vertical bar.
constexpr int kWrapped = Qt::AlignCenter | Qt::TextWrapAnywhere;

} // namespace

CSwitchEx::CSwitchEx(QWidget* parent, Qt::Orientation orientation, QMargins padding)
    : QWidget(parent), m_orientation(orientation), m_padding(padding)
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // be noticed.
    setAttribute(Qt::WA_MouseTracking);
}

// The bar owns its items; the pointers that the Add methods return end with it.
CSwitchEx::~CSwitchEx()
{
    qDeleteAll(m_items);
    qDeleteAll(m_endItems);
}

// Needs a new layout because SwitchMode::Switch asks for equal cells and the other modes do not.
void CSwitchEx::changeMode(SwitchMode mode)
{
    m_mode = mode;
    ReLayout();
    update();
}

void CSwitchEx::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    ReLayout();
    update();
}

// Gives text items a fixed extent along the bar; 0 goes back to the measured one. Images and
// separators are not affected.
void CSwitchEx::setItemSize(int extent)
{
    m_itemSize = extent;
    ReCalcItemSize();
    update();
}

void CSwitchEx::SetPadding(QMarginsF padding)
{
    m_padding = padding;
    ReCalcItemSize();
    update();
}

// The extent is the rect's width in a horizontal bar and its height in a vertical one. Layout
// reads it from there, so it has to be set before an item is first laid out.
double CSwitchEx::extentOf(const SwitchItem* item) const
{
    return horizontal() ? item->rect.width() : item->rect.height();
}

void CSwitchEx::setExtent(SwitchItem* item, double extent) const
{
    if (horizontal())
        item->rect.setWidth(extent);
    else
        item->rect.setHeight(extent);
}

// Shrinks by the margins: a 100 by 30 rect at 0,0 with margins of 4 left and right and 2 above and
// below becomes 92 by 26 at 4,2.
QRectF CSwitchEx::padded(const QRectF& rect) const
{
    return QRectF(rect.x() + m_padding.left(), rect.y() + m_padding.top(),
                  rect.width() - m_padding.left() - m_padding.right(),
                  rect.height() - m_padding.top() - m_padding.bottom());
}

// Compares addresses and does not read the item, so a pointer kept by the caller can be tested
// even after ClearAll. The casts are there only because the lists hold non-const pointers.
bool CSwitchEx::contains(const SwitchItem* item) const
{
    return item && (m_items.contains(const_cast<SwitchItem*>(item)) || m_endItems.contains(const_cast<SwitchItem*>(item)));
}

// Takes ownership of the item. Its extent must already be set, since ReLayout reads it at once.
SwitchItem* CSwitchEx::addItem(SwitchItem* item, bool atEnd)
{
    (atEnd ? m_endItems : m_items).append(item);
    ReLayout();
    update();
    return item;
}

SwitchItem* CSwitchEx::AddNormalSwitch(const QString& label, std::function<void()> action, bool atEnd, QMenu* menu)
{
    auto* item = new SwitchItem;
    item->label = label;
    item->action = std::move(action);
    item->menu = menu;
    const QSizeF size = CalcItemSize(item);
    // A fixed item size wins over the measured one; with m_itemSize at 0 the label decides.
    setExtent(item, m_itemSize != 0 ? double(m_itemSize) : (horizontal() ? size.width() : size.height()));
    return addItem(item, atEnd);
}

SwitchItem* CSwitchEx::AddImageSwitch(const QString& label, const QString& normalImage, const QString& selectedImage,
                                      std::function<void()> action, bool atEnd)
{
    auto* item = new SwitchItem;
    item->label = label;
    item->normalImage = normalImage;
    item->selectedImage = selectedImage;
    // Has to be set before CalcItemSize, which would otherwise measure the label instead of the
    // bitmap.
    item->image = true;
    item->action = std::move(action);
    const QSizeF size = CalcItemSize(item);
    // Ignores m_itemSize and drops the fraction, so 24.6 becomes 24; ReCalcItemSize applies the
    // same rule.
    setExtent(item, std::trunc(horizontal() ? size.width() : size.height()));
    return addItem(item, atEnd);
}

SwitchItem* CSwitchEx::AddSeparator(int extent, bool atEnd)
{
    auto* item = new SwitchItem;
    item->separator = true;
    // The given extent stays as it is, because ReCalcItemSize passes over separators.
    setExtent(item, extent);
    return addItem(item, atEnd);
}

// Deletes the items, so the selection and hover pointers are reset with them or they would dangle.
// The more-button is cleared here too, because ReLayout returns early on an empty bar.
void CSwitchEx::ClearAll()
{
    qDeleteAll(m_items);
    qDeleteAll(m_endItems);
    m_items.clear();
    m_endItems.clear();
    m_firstVisible = 0;
    m_visibleCount = 0;
    m_curSel = m_curEndSel = m_curItem = m_hoverItem = nullptr;
    m_moreVisible = false;
    m_moreRect = QRectF();
    update();
}

// Changes only the text; the item keeps its extent until setItemSize or SetPadding measures the
// bar again.
void CSwitchEx::SetItemLabel(SwitchItem* item, const QString& label)
{
    if (!contains(item))
        return;
    item->label = label;
    update();
}

// Also turns a text item into an image item. The extent is not measured again here.
void CSwitchEx::SetItemImage(SwitchItem* item, const QString& normalImage, const QString& selectedImage)
{
    if (!contains(item))
        return;
    item->image = true;
    item->normalImage = normalImage;
    item->selectedImage = selectedImage;
    update();
}

// An action that is already running is not disturbed, because DoClickItem runs a copy of it.
void CSwitchEx::SetItemAction(SwitchItem* item, std::function<void()> action)
{
    if (contains(item))
        item->action = std::move(action);
}

// Returns the bitmap size plus padding for an image. For text, only the direction along the bar
// gets extra room: a label 40 wide with 2 of padding on each side takes 40 + 30 + 4 = 74 in a
// horizontal bar, and one 16 high takes 16 + 10 plus padding in a vertical bar.
QSizeF CSwitchEx::CalcItemSize(SwitchItem* item)
{
    const double padX = m_padding.left() + m_padding.right();
    const double padY = m_padding.top() + m_padding.bottom();
    if (item->image) {
        const QSizeF size = skin().GetBitmapSize(item->normalImage);
        return QSizeF(size.width() + padX, size.height() + padY);
    }
    QSizeF size = skin().textSize(this, QStringLiteral("Switch"), item->label);
    // Items with a menu show an arrow after the label, so its width is reserved too.
    if (item->menu) {
        const QSizeF arrow =
            skin().textSize(this, QStringLiteral("Switch"), horizontal() ? SWITCH_ARROW_DOWN() : SWITCH_ARROW_RIGHT());
        size = QSizeF(size.width() + arrow.width(), qMax(size.height(), arrow.height()));
    }
    if (horizontal())
        size.setWidth(size.width() + 30 + padX);
    else
        size.setHeight(size.height() + 10 + padY);
    return size;
}

// Measures both lists again after a change of item size or padding, then lays the bar out, so
// callers only need to repaint.
void CSwitchEx::ReCalcItemSize()
{
    for (QVector<SwitchItem*>* list : {&m_items, &m_endItems}) {
        for (SwitchItem* item : qAsConst(*list)) {
            if (item->separator)
                continue;
            const QSizeF size = CalcItemSize(item);
            const double measured = horizontal() ? size.width() : size.height();
            setExtent(item, item->image ? std::trunc(measured) : (m_itemSize != 0 ? double(m_itemSize) : measured));
        }
    }
    ReLayout();
}

// Turns extents into cells. It does not repaint; callers follow it with update().
void CSwitchEx::ReLayout()
{
    if (m_items.isEmpty() && m_endItems.isEmpty())
        return;
    SwitchLayout::Input input;
    for (const SwitchItem* item : qAsConst(m_items))
        input.mainExtents.append(extentOf(item));
    for (const SwitchItem* item : qAsConst(m_endItems))
        input.endExtents.append(extentOf(item));
    input.bar = size();
    input.vertical = !horizontal();
    input.equalCells = m_mode == SwitchMode::Switch;
    // Goes in as a wish and comes back as the layout's decision, so the scroll position may change
    // here.
    input.firstVisible = m_firstVisible;
    const SwitchLayout::Result result = SwitchLayout::compute(input);
    m_firstVisible = result.firstVisible;
    m_visibleCount = result.visibleCount;
    m_moreVisible = result.moreVisible;
    m_moreRect = result.moreRect;
    for (int i = 0; i < m_endItems.size(); ++i)
        m_endItems[i]->rect = result.endRects.at(i);
    // Only the visible main items receive new cells. The others keep their old rects, and for that
    // reason HitTest and paintEvent stay within m_firstVisible and m_visibleCount.
    for (int i = result.firstVisible; i < result.firstVisible + result.visibleCount; ++i)
        m_items[i]->rect = result.mainRects.at(i);
}

// The room needed to show every item at its own extent, with no more-button.
double CSwitchEx::GetMaximumSize() const
{
    double total = 0.0;
    for (const SwitchItem* item : m_items)
        total += extentOf(item);
    for (const SwitchItem* item : m_endItems)
        total += extentOf(item);
    return total;
}

// The room for the widest main item, the more-button and all end items: main items of 60 and 80
// and one end item of 30 need 110 plus kMoreButtonExtent.
double CSwitchEx::GetMinimumSize() const
{
    double widest = 0.0;
    for (const SwitchItem* item : m_items)
        widest = qMax(widest, extentOf(item));
    double total = widest + SwitchLayout::kMoreButtonExtent;
    for (const SwitchItem* item : m_endItems)
        total += extentOf(item);
    return total;
}

// Each list remembers its own selection, while m_curItem is the one chosen last. An item that
// belongs to neither list changes nothing.
void CSwitchEx::SetCurSel(SwitchItem* item, bool click)
{
    if (item && m_items.contains(item))
        m_curSel = item;
    else if (item && m_endItems.contains(item))
        m_curEndSel = item;
    else
        return;
    m_curItem = item;
    // The action started by the click may delete the bar, so the guard is taken before it and
    // checked before update().
    QPointer<CSwitchEx> self(this);
    if (click)
        DoClickItem(false);
    if (self)
        update();
}

// The index runs through the main list and on into the end list: with three main items, index 4 is
// the second end item. Nothing of the bar is touched after the inner call, since a click may have
// deleted it.
bool CSwitchEx::SetCurSel(int index, bool click)
{
    const int total = m_items.size() + m_endItems.size();
    if (index < 0 || index >= total)
        return false;
    SetCurSel(index < m_items.size() ? m_items.at(index) : m_endItems.at(index - m_items.size()), click);
    return true;
}

SwitchItem* CSwitchEx::GetCurItem(bool* inMain) const
{
    // After ClearAll both pointers are null, so this reports true although nothing is selected.
    if (inMain)
        *inMain = m_curItem == m_curSel;
    return m_curItem;
}

QRectF CSwitchEx::GetCurItemRect(bool* inMain) const
{
    const SwitchItem* item = GetCurItem(inMain);
    return item ? item->rect : QRectF();
}

// The index counts within the item's own list, unlike the one SetCurSel takes: with three main
// items, the second end item is 1 here and 4 there. The result is -1 when nothing is selected.
int CSwitchEx::GetCurSel(bool* inMain) const
{
    if (inMain)
        *inMain = m_curItem == m_curSel;
    if (m_curItem == m_curSel)
        return m_items.indexOf(m_curSel);
    if (m_curItem == m_curEndSel)
        return m_endItems.indexOf(m_curEndSel);
    return -1;
}

// Works on m_curItem, so the caller has to select the item first. The parameter is not used.
void CSwitchEx::DoClickItem(bool)
{
    SwitchItem* item = m_curItem;
    if (!item)
        return;
    if (!item->menu) {
        // The callback may clear or rebuild the bar, or delete it: run a copy
        // and touch neither the item nor, when it is gone, the bar afterwards.
        const std::function<void()> action = item->action;
        QPointer<CSwitchEx> self(this);
        if (action)
            action();
        if (self)
            update();
        return;
    }
    if (item->menu->actions().isEmpty())
        return;
    popupMenu(item);
}

// Opens the menu below the item in a horizontal bar or to its right in a vertical one, and moves
// it upwards when it would not fit on the screen.
void CSwitchEx::popupMenu(SwitchItem* item)
{
    QMenu* menu = item->menu;
    QScreen* shown = screen();
    const QRectF available = shown ? QRectF(shown->availableGeometry()) : QRectF();
    // Sizes the menu before it is shown, because the fit test and the fallback need its real
    // height.
    menu->adjustSize();
    const QSizeF size = menu->size();
    const QRectF& r = item->rect;
    QPoint candidate;
    QPoint fallback;
    if (horizontal()) {
        candidate = mapToGlobal(QPointF(r.x(), r.y() + r.height()).toPoint());
        // Puts the menu's bottom edge at the item's top: a menu 200 high starts 200 above the
        // item.
        fallback = mapToGlobal(QPointF(r.x(), r.y()).toPoint()) - QPoint(0, int(size.height()));
    } else {
        candidate = mapToGlobal(QPointF(r.x() + r.width(), r.y()).toPoint());
        // Lines up the bottom edges of menu and item, so the menu grows upwards beside the bar.
        fallback = mapToGlobal(QPointF(r.x() + r.width(), r.y() + r.height()).toPoint()) - QPoint(0, int(size.height()));
    }
    // Without a screen the available area is empty and contains nothing, which selects the
    // fallback.
    menu->popup(available.contains(QRectF(candidate, size)) ? candidate : fallback);
}

// Scrolls the main list by one item. At either end the index stays the same and both layout and
// repaint are skipped.
void CSwitchEx::DoClickMoreItem(bool back)
{
    const int before = m_firstVisible;
    if (back && m_firstVisible > 0)
        m_firstVisible = m_firstVisible - 1;
    else if (!back && m_firstVisible + m_visibleCount < m_items.size())
        m_firstVisible = m_firstVisible + 1;
    if (m_firstVisible == before)
        return;
    ReLayout();
    update();
}

// With click set this is more than a query: a hit on the more-button scrolls the bar. The button
// returns null either way, so it is neither selected nor hovered.
SwitchItem* CSwitchEx::HitTest(QPointF point, bool click)
{
    if (m_moreVisible && m_moreRect.contains(point)) {
        if (click) {
            // The button's first half scrolls back and the second forward: in a horizontal button
            // 40 wide, the first 20 units go back. DrawMoreButton splits its arrows the same way.
            const bool back = horizontal() ? point.x() < m_moreRect.left() + m_moreRect.width() / 2
                                           : point.y() < m_moreRect.top() + m_moreRect.height() / 2;
            DoClickMoreItem(back);
        }
        return nullptr;
    }
    for (SwitchItem* item : qAsConst(m_endItems))
        if (item->rect.contains(point))
            return item;
    const int end = qMin(m_firstVisible + m_visibleCount, int(m_items.size()));
    for (int i = m_firstVisible; i < end; ++i)
        if (m_items.at(i)->rect.contains(point))
            return m_items.at(i);
    return nullptr;
}

void CSwitchEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    SwitchItem* item = HitTest(event->pos(), true);
    if (!item || item->separator)
        return;
    // The selection is set before the action runs, so an action that asks the bar for its current
    // item gets this one.
    m_curItem = item;
    if (m_items.contains(item))
        m_curSel = item;
    else
        m_curEndSel = item;
    update();
    if (item->menu) {
        DoClickItem(false);   // a menu pops up without a loop of its own
        return;
    }
    // The item's action may open a prompt with a loop of its own, in which
    // the host may delete the bar's page and the bar: it runs once the press
    // has been handled, when nothing of the bar's event handling is left.
    QTimer::singleShot(0, this, [this, item]() {
        // The timer is bound to the bar and does not fire once the bar is gone. If another item
        // was chosen or the bar was cleared meanwhile, the click is dropped; the item is compared
        // by address only, as it may have been deleted.
        const bool stillPressed = m_curItem == item && (m_items.contains(item) || m_endItems.contains(item));
        if (stillPressed)
            DoClickItem(false);
    });
}

// The empty body leaves the release accepted, whereas QWidget's own handler would ignore it and
// let it pass on to the parent.
void CSwitchEx::mouseReleaseEvent(QMouseEvent*)
{
}

// Passes false so that moving over the more-button does not scroll.
void CSwitchEx::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    m_hoverItem = HitTest(event->pos(), false);
    update();
}

// No move event arrives once the pointer is outside, so the last item would otherwise stay drawn
// as hovered.
void CSwitchEx::leaveEvent(QEvent*)
{
    m_hoverItem = nullptr;
    update();
}

// The cells and the number of visible items depend on the bar's size.
void CSwitchEx::resizeEvent(QResizeEvent*)
{
    ReLayout();
    update();
}

// ---- drawing ----

int CSwitchEx::stateOf(const SwitchItem* item) const
{
    // The result indexes the colour tables: 0 normal, 1 hover, 2 selected. Selection is tested
    // first, so a selected item does not change under the pointer.
    if (isSelected(item))
        return 2;
    return item == m_hoverItem ? 1 : 0;
}

// Narrows the rect to one full-width character, centred: in a cell 40 wide with a character of 14,
// the column starts 13 in. Wrapping inside it makes the label run downwards.
QRectF CSwitchEx::columnRect(const QRectF& rect, const QString& fontKey)
{
    const double c = skin().textSize(this, fontKey, QStringLiteral("一")).width();
    return QRectF(rect.x() + (rect.width() - c) / 2, rect.y(), c, rect.height());
}

QString CSwitchEx::arrowLabel(const SwitchItem* item) const
{
    return item->label + (horizontal() ? SWITCH_ARROW_UP() : SWITCH_ARROW_RIGHT());
}

// The background goes first because it covers the whole bar; of the main items, only the visible
// ones have current cells to draw in.
void CSwitchEx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    DrawBackground(painter);
    DrawMoreButton(painter);
    for (SwitchItem* item : qAsConst(m_endItems))
        DrawItem(painter, item);
    const int end = qMin(m_firstVisible + m_visibleCount, int(m_items.size()));
    for (int i = m_firstVisible; i < end; ++i)
        DrawItem(painter, m_items.at(i));
}

void CSwitchEx::DrawBackground(QPainter& painter)
{
    const QRectF area(0, 0, width(), height() - 1);
    switch (m_mode) {
    case SwitchMode::Switch:
    case SwitchMode::Button:
    case SwitchMode::FlatButton:
    case SwitchMode::FlatBlue:
        skin().fillRect(painter, area, QStringLiteral("SwitchBackground"));
        skin().drawRect(painter, area, QStringLiteral("SwitchBorder"), Qt::SolidLine, 1.0);
        break;
    case SwitchMode::NavButton:
        skin().fillRect(painter, area, QStringLiteral("NavSwitchBg"));
        skin().drawRect(painter, area, QStringLiteral("NavSwitchBorder"), Qt::SolidLine, 1.0);
        break;
    // ImageButton and CaptionButton come here and get neither fill nor frame.
    default:
        break;
    }
}

void CSwitchEx::DrawMoreButton(QPainter& painter)
{
    if (!m_moreVisible || m_moreRect.width() <= 0 || m_moreRect.height() <= 0)
        return;
    const QRectF& r = m_moreRect;
    const QRectF first = horizontal() ? QRectF(r.x(), r.y(), r.width() / 2, r.height())
                                      : QRectF(r.x(), r.y(), r.width(), r.height() / 2);
    const QRectF second = horizontal() ? QRectF(first.right(), r.y(), r.width() - first.width(), r.height())
                                       : QRectF(r.x(), first.bottom(), r.width(), r.height() - first.height());
    const QString enabled = m_mode == SwitchMode::NavButton ? QStringLiteral("NavSwitchFgNormal")
                                                            : QStringLiteral("SwitchFgNormal");
    const QString disabled = QStringLiteral("SwitchFgDisable");
    // The same limits as in DoClickMoreItem, so an arrow is drawn disabled exactly when a click on
    // it would not scroll.
    const bool canBack = m_firstVisible >= 1;
    const bool canForward = m_firstVisible + m_visibleCount < m_items.size();
    const bool framed = m_mode != SwitchMode::ImageButton && m_mode != SwitchMode::CaptionButton;
    if (framed) {
        skin().drawRect(painter, r, QStringLiteral("SwitchBorder"), Qt::SolidLine, 1.0);
        const QPointF from = horizontal() ? QPointF(r.center().x(), r.top()) : QPointF(r.left(), r.center().y());
        const QPointF to = horizontal() ? QPointF(r.center().x(), r.bottom()) : QPointF(r.right(), r.center().y());
        skin().drawLine(painter, QStringLiteral("SwitchBorder"), from, to, Qt::SolidLine, 1.0);
    }
    QString font = QStringLiteral("Switch");
    if (m_mode == SwitchMode::FlatBlue)
        font = QStringLiteral("SwitchBlue");
    else if (m_mode == SwitchMode::NavButton)
        font = QStringLiteral("NavSwitch");
    else if (m_mode == SwitchMode::CaptionButton)
        font = QStringLiteral("SwitchCaption");
    skin().drawText(painter, first, kSingleLine, canBack ? enabled : disabled, font,
                    horizontal() ? SWITCH_ARROW_LEFT() : SWITCH_ARROW_UP());
    skin().drawText(painter, second, kSingleLine, canForward ? enabled : disabled, font,
                    horizontal() ? SWITCH_ARROW_RIGHT() : SWITCH_ARROW_DOWN());
}

// Separators look the same in every mode and are handled before the mode is considered.
void CSwitchEx::DrawItem(QPainter& painter, SwitchItem* item)
{
    if (item->separator) {
        DrawSeparator(painter, item);
        return;
    }
    switch (m_mode) {
    case SwitchMode::Switch: DrawSwith(painter, item); break;
    case SwitchMode::Button: DrawButton(painter, item); break;
    case SwitchMode::FlatButton: DrawFlatButton(painter, item); break;
    case SwitchMode::FlatBlue: DrawFlatBlue(painter, item); break;
    case SwitchMode::ImageButton: DrawImageButton(painter, item); break;
    case SwitchMode::NavButton: DrawNavButton(painter, item); break;
    case SwitchMode::CaptionButton: DrawCaptionButton(painter, item); break;
    }
}

void CSwitchEx::DrawSeparator(QPainter& painter, SwitchItem* item)
{
    skin().fillRect(painter, padded(item->rect), QStringLiteral("SwitchBorder"));
}

// Draws an item from a table of flags and colour keys, so several modes share one routine. An
// image takes precedence over a menu arrow, and a menu arrow over the plain label; only the plain
// label gets a state fill.
void CSwitchEx::DrawLook(QPainter& painter, SwitchItem* item, const Look& look)
{
    const QRectF base = look.padded ? padded(item->rect) : item->rect;
    if (!base.intersects(barRect()))
        return;
    const QString font = QLatin1String(look.font);
    const QString border = QStringLiteral("SwitchBorder");
    if (look.frameBefore)
        skin().drawRect(painter, base, border, Qt::SolidLine, 1.0);
    const bool wrap = look.wrapVertical && !horizontal();
    const QRectF textRect = wrap ? columnRect(base, font) : base;
    const int flags = wrap ? kWrapped : kSingleLine;
    const QRectF inner = innerOf(base);
    const int state = stateOf(item);
    if (look.imageItems && item->image) {
        // There is no separate image for hovering; only selection changes the picture.
        skin().drawImage(painter, inner, isSelected(item) ? item->selectedImage : item->normalImage, 1, 0, false, false);
    } else if (look.menuArrow && item->menu) {
        const char* colour = look.menuInStateColour ? look.texts[state] : look.texts[0];
        skin().drawText(painter, textRect, flags, QLatin1String(colour), font, arrowLabel(item));
    } else {
        // A null fill key means that the state has no fill and the background shows through. Text
        // keys are not tested, so a look must supply all three.
        if (look.fills[state])
            skin().fillRect(painter, look.fillInner ? inner : base, QLatin1String(look.fills[state]));
        skin().drawText(painter, textRect, flags, QLatin1String(look.texts[state]), font, item->label);
    }
    // Drawn last, this frame stays visible over a fill that covers the whole base; the earlier one
    // would be painted over.
    if (look.frameAfter)
        skin().drawRect(painter, base, border, Qt::SolidLine, 1.0);
}

void CSwitchEx::DrawSwith(QPainter& painter, SwitchItem* item)
{
    // The flags are matched to the members of Look by position, so reordering those members would
    // change this look and the ones below without an error.
    static const Look look{false, false, true, false, false, false, false, false,
                           {"SwitchBgNormal", "SwitchBgHover", "SwitchBgSelect"},
                           {"SwitchFgNormal", "SwitchFgHover", "SwitchFgSelect"}, "Switch"};
    DrawLook(painter, item, look);
}

void CSwitchEx::DrawButton(QPainter& painter, SwitchItem* item)
{
    static const Look look{true, true, false, true, true, false, true, true,
                           {"SwitchBgNormal", "SwitchBgHover", "SwitchBgSelect"},
                           {"SwitchFgNormal", "SwitchFgHover", "SwitchFgSelect"}, "Switch"};
    DrawLook(painter, item, look);
}

void CSwitchEx::DrawFlatButton(QPainter& painter, SwitchItem* item)
{
    static const Look look{true, false, false, true, true, false, true, true,
                           {"SwitchBgNormal", "SwitchBgHover", "SwitchBgSelect"},
                           {"SwitchFgNormal", "SwitchFgHover", "SwitchFgSelect"}, "Switch"};
    DrawLook(painter, item, look);
}

void CSwitchEx::DrawFlatBlue(QPainter& painter, SwitchItem* item)
{
    // No state has a fill here; selection shows through its own text colour.
    static const Look look{true, false, true, false, true, true, false, true,
                           {nullptr, nullptr, nullptr},
                           {"SwitchFgNormal", "SwitchFgHover", "SwitchFgSelectBlue"}, "SwitchBlue"};
    DrawLook(painter, item, look);
}

void CSwitchEx::DrawCaptionButton(QPainter& painter, SwitchItem* item)
{
    // Only the normal state lacks a fill, so an idle item shows what lies behind the bar.
    static const Look look{true, false, false, true, true, false, true, true,
                           {nullptr, "SwitchBgHover", "SwitchBgSelect"},
                           {"SwitchFgNormal", "SwitchFgHover", "SwitchFgSelect"}, "SwitchCaption"};
    DrawLook(painter, item, look);
}

void CSwitchEx::DrawImageButton(QPainter& painter, SwitchItem* item)
{
    // Text items draw nothing in this mode, yet they keep their cell and still react to a press.
    if (!item->rect.intersects(barRect()) || !item->image)
        return;
    skin().drawImage(painter, padded(item->rect), isSelected(item) ? item->selectedImage : item->normalImage,
                     1, 0, false, false);
}

// Has its own routine because a selected item also gets an accent line and only images are padded.
// Unlike DrawLook, it tests the menu before the image.
void CSwitchEx::DrawNavButton(QPainter& painter, SwitchItem* item)
{
    const QRectF& r = item->rect;
    if (!r.intersects(barRect()))
        return;
    skin().drawRect(painter, r, QStringLiteral("NavSwitchBorder"), Qt::SolidLine, 1.0);
    const QString font = QStringLiteral("NavSwitch");
    const QRectF textRect = horizontal() ? r : columnRect(r, font);
    const int flags = horizontal() ? kSingleLine : kWrapped;
    const QRectF inner = innerOf(r);
    if (item->menu) {
        // A menu item keeps the normal text colour whether hovered or selected.
        skin().drawText(painter, textRect, flags, QStringLiteral("NavSwitchFgNormal"), font, arrowLabel(item));
        return;
    }
    if (item->image) {
        skin().drawImage(painter, padded(inner), isSelected(item) ? item->selectedImage : item->normalImage,
                         1, 0, false, false);
        return;
    }
    static const char* const fills[3] = {"NavSwitchBgNormal", "NavSwitchBgHover", "NavSwitchBgSelect"};
    static const char* const texts[3] = {"NavSwitchFgNormal", "NavSwitchFgHover", "NavSwitchFgSelect"};
    const int state = stateOf(item);
    skin().fillRect(painter, inner, QLatin1String(fills[state]));
    skin().drawText(painter, textRect, flags, QLatin1String(texts[state]), font, item->label);
    // The accent line below is for the selected state only.
    if (state != 2)
        return;
    QRectF line = inner;
    if (horizontal())
        line.moveTop(inner.y() + inner.height() - 2);
    else
        line.moveLeft(inner.x() + inner.width() - 2);
    skin().fillRect(painter, line, QStringLiteral("SwitchSelLine"));
}
