/*
 * Forwards a column's editor calls to an item delegate, and reports null or false while there is
 * none so that the standard editor is used.
 */
#include "GridDelegateAdapterEditorRepository.h"

#include <QAbstractItemDelegate>

namespace Qtitan {

GridDelegateAdapterEditorRepository::GridDelegateAdapterEditorRepository(QObject* parent)
    : GridEditorRepository(GridEditor::DelegateAdapterEditor, parent)
{
}

void GridDelegateAdapterEditorRepository::setDelegate(QAbstractItemDelegate* delegate)
{
    // Without this test, setting the same owned delegate again would delete it and then store the
    // dead pointer.
    if (m_delegate == delegate)
        return;
    // A delegate with another parent belongs to that parent and is only let go.
    if (m_delegate && m_delegate->parent() == this)
        delete m_delegate;
    m_delegate = delegate;
    if (delegate && !delegate->parent())
        delegate->setParent(this);
    emit delegateChanged();
}

QWidget* GridDelegateAdapterEditorRepository::createEditorWidget(QWidget* parent, const QStyleOptionViewItem& option,
                                                                 const QModelIndex& index) const
{
    // The guarded pointer turns null when the delegate is destroyed elsewhere.
    return m_delegate ? m_delegate->createEditor(parent, option, index) : nullptr;
}

bool GridDelegateAdapterEditorRepository::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!m_delegate)
        return false;
    m_delegate->setEditorData(editor, index);
    return true;
}

bool GridDelegateAdapterEditorRepository::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                       const QModelIndex& index) const
{
    if (!m_delegate)
        return false;
    m_delegate->setModelData(editor, model, index);
    return true;
}

} // namespace Qtitan
