/*
 * Binds a view's column to one model column and holds its editor repository and buttons, emitting
 * changed after either is altered.
 */
#include "GridColumnBase.h"
#include "GridDelegateAdapterEditorRepository.h"
#include "GridNumericEditorRepository.h"
#include "GridViewBase.h"

#include <QAbstractItemModel>

namespace Qtitan {

namespace {

GridEditorRepository* makeRepository(int editorType, QObject* parent)
{
    switch (editorType) {
    case GridEditor::NumericEditor:
        return new GridNumericEditorRepository(parent);
    case GridEditor::DelegateAdapterEditor:
        return new GridDelegateAdapterEditorRepository(parent);
    default:
        // An unlisted type keeps its number, so editorType still reports it although the cell
        // edits as plain text.
        return new GridEditorRepository(editorType, parent);
    }
}

} // namespace

GridColumnBase::GridColumnBase(GridViewBase* view, int modelColumn)
    : QObject(view), m_view(view), m_modelColumn(modelColumn),
      m_repository(makeRepository(GridEditor::DefaultEditor, this))
{
}

QString GridColumnBase::caption() const
{
    QAbstractItemModel* model = m_view->model();
    return model ? model->headerData(m_modelColumn, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

void GridColumnBase::setEditorType(int editorType)
{
    // Deleting the repository also deletes an adapted delegate that it had taken as its child.
    delete m_repository;
    m_repository = makeRepository(editorType, this);
    emit changed();
}

int GridColumnBase::editorType() const
{
    return m_repository->editorType();
}

int GridColumnBase::addButton(const QIcon& icon)
{
    m_buttons.append(icon);
    emit changed();
    // The index of the button just appended; the first gets 0 and sits rightmost.
    return m_buttons.size() - 1;
}

} // namespace Qtitan
