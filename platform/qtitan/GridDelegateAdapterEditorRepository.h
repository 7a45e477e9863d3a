#pragma once
#include "GridEditorRepository.h"

#include <QPointer>

#include <QAbstractItemDelegate>

namespace Qtitan {

// An editor made of an item delegate of the caller's: the delegate paints
// the column's cells and makes its editors. A delegate without a parent
// becomes the repository's child.
class QTITANGRID_EXPORT GridDelegateAdapterEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    explicit GridDelegateAdapterEditorRepository(QObject* parent = nullptr);

    void setDelegate(QAbstractItemDelegate* delegate);
    QAbstractItemDelegate* delegate() const { return m_delegate; }

    QWidget* createEditorWidget(QWidget* parent, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const override;
    bool setEditorData(QWidget* editor, const QModelIndex& index) const override;
    bool setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void delegateChanged();

private:
    QPointer<QAbstractItemDelegate> m_delegate;
};

} // namespace Qtitan
