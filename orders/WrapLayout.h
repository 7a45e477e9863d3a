#pragma once
// A row of widgets that wraps onto further lines when the width does not
// hold them all, so that every widget keeps at least its minimum width. An
// item aligned right (setAlignment(widget, Qt::AlignRight)) and the items
// after it on its line stand at the right end of that line.
#include "lumotrade_global.h"

#include <QLayout>
#include <QList>

class LUMO_EXPORT WrapLayout : public QLayout
{
public:
    explicit WrapLayout(QWidget* parent = nullptr, int spacing = 4);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in rect (only measures when place is false) and
    // returns the height they take.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_spacing;
};
