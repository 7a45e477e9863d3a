/*
 * Ties an open editing widget to its repository and model cell, as a child object that is
 * destroyed with the widget.
 */
#include "GridEditor.h"
#include "GridEditorRepository.h"

#include <QWidget>

namespace Qtitan {

GridEditor::GridEditor(GridEditorRepository* repository, QWidget* editWidget, const QModelIndex& modelIndex)
    : QObject(editWidget), m_repository(repository), m_editWidget(editWidget), m_modelIndex(modelIndex)
{
}

int GridEditor::editorType() const
{
    return m_repository ? m_repository->editorType() : DefaultEditor;
}

} // namespace Qtitan
