#pragma once
// The painted tab bar of the screens: text, image and separator items in a
// main list (scrolled behind a more-button when it does not fit) and an end
// list at the far edge; a press selects an item and runs its callback or
// drops down its menu. Everything is drawn through the skin.
#include "lumotrade_global.h"

#include "SwitchItem.h"

#include <QMargins>
#include <QMarginsF>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <functional>

class LUMO_EXPORT CSwitchEx : public QWidget
{
public:
    enum SwitchMode
    {
        Switch = 1,
        Button = 2,
        FlatButton = 3,
        FlatBlue = 4,
        ImageButton = 5,
        NavButton = 6,
        CaptionButton = 7
    };

    CSwitchEx(QWidget* parent, Qt::Orientation orientation, QMargins padding);
    ~CSwitchEx() override;

    void changeMode(SwitchMode mode);
    SwitchMode mode() const { return m_mode; }
    void setOrientation(Qt::Orientation orientation);
    void setItemSize(int extent);
    void SetPadding(QMarginsF padding);

    SwitchItem* AddNormalSwitch(const QString& label, std::function<void()> action, bool atEnd, QMenu* menu);
    SwitchItem* AddImageSwitch(const QString& label, const QString& normalImage, const QString& selectedImage,
                               std::function<void()> action, bool atEnd);
    SwitchItem* AddSeparator(int extent, bool atEnd);
    void ClearAll();
    void SetItemLabel(SwitchItem* item, const QString& label);
    void SetItemImage(SwitchItem* item, const QString& normalImage, const QString& selectedImage);
    void SetItemAction(SwitchItem* item, std::function<void()> action);

    QSizeF CalcItemSize(SwitchItem* item);
    void ReCalcItemSize();
    void ReLayout();
    double GetMaximumSize() const;
    double GetMinimumSize() const;

    void SetCurSel(SwitchItem* item, bool click);
    bool SetCurSel(int index, bool click);
    SwitchItem* GetCurItem(bool* inMain) const;
    QRectF GetCurItemRect(bool* inMain) const;
    int GetCurSel(bool* inMain) const;
    void DoClickItem(bool);
    void DoClickMoreItem(bool back);
    SwitchItem* HitTest(QPointF point, bool click);

    // Layout state, for the owner and tests.
    int firstVisible() const { return m_firstVisible; }
    int visibleCount() const { return m_visibleCount; }
    bool moreVisible() const { return m_moreVisible; }
    QRectF moreRect() const { return m_moreRect; }
    const QVector<SwitchItem*>& items() const { return m_items; }
    const QVector<SwitchItem*>& endItems() const { return m_endItems; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The look of a text item in one drawing mode.
    struct Look
    {
        bool padded;            // base rectangle P (else R)
        bool frameBefore;
        bool frameAfter;
        bool imageItems;        // image items show their image
        bool menuArrow;         // menu items show label and arrow, no fill
        bool menuInStateColour; // the arrow label in the state's colour (else normal)
        bool wrapVertical;      // one character per line on a vertical bar
        bool fillInner;         // fill the inner rectangle (else the base)
        const char* fills[3];   // normal, hovered, selected; null for no fill
        const char* texts[3];
        const char* font;
    };

    SwitchItem* addItem(SwitchItem* item, bool atEnd);
    bool contains(const SwitchItem* item) const;
    bool horizontal() const { return m_orientation == Qt::Horizontal; }
    double extentOf(const SwitchItem* item) const;
    void setExtent(SwitchItem* item, double extent) const;
    QRectF padded(const QRectF& rect) const;
    QRectF barRect() const { return QRectF(0, 0, width(), height()); }
    int stateOf(const SwitchItem* item) const;
    bool isSelected(const SwitchItem* item) const { return item == m_curSel || item == m_curEndSel; }
    QRectF columnRect(const QRectF& rect, const QString& fontKey);
    QString arrowLabel(const SwitchItem* item) const;
    void popupMenu(SwitchItem* item);

    void DrawBackground(QPainter& painter);
    void DrawMoreButton(QPainter& painter);
    void DrawItem(QPainter& painter, SwitchItem* item);
    void DrawSeparator(QPainter& painter, SwitchItem* item);
    void DrawLook(QPainter& painter, SwitchItem* item, const Look& look);
    void DrawSwith(QPainter& painter, SwitchItem* item);
    void DrawButton(QPainter& painter, SwitchItem* item);
    void DrawFlatButton(QPainter& painter, SwitchItem* item);
    void DrawFlatBlue(QPainter& painter, SwitchItem* item);
    void DrawImageButton(QPainter& painter, SwitchItem* item);
    void DrawNavButton(QPainter& painter, SwitchItem* item);
    void DrawCaptionButton(QPainter& painter, SwitchItem* item);

    QVector<SwitchItem*> m_items;
    QVector<SwitchItem*> m_endItems;
    std::atomic<int> m_firstVisible{0};
    std::atomic<int> m_visibleCount{0};
    std::atomic<int> m_itemSize{0};
    SwitchItem* m_curSel = nullptr;
    SwitchItem* m_curEndSel = nullptr;
    SwitchItem* m_curItem = nullptr;
    SwitchItem* m_hoverItem = nullptr;
    SwitchMode m_mode = SwitchMode::Button;
    Qt::Orientation m_orientation;
    std::atomic<bool> m_moreVisible{false};
    QRectF m_moreRect;
    QMarginsF m_padding;
};
