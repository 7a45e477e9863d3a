/*
 * Keeps default values by role, and declines the editor calls so that the cell delegate uses Qt's
 * standard editor.
 */
#include "GridEditorRepository.h"

namespace Qtitan {

GridEditorRepository::GridEditorRepository(int editorType, QObject* parent)
    : QObject(parent), m_editorType(editorType)
{
}

void GridEditorRepository::setDefaultValue(const QVariant& value, int role)
{
    m_defaults.insert(role, value);
}

QVariant GridEditorRepository::defaultValue(int role) const
{
    // A role never set gives an invalid QVariant; hasDefaultValue tells it from a stored one.
    return m_defaults.value(role);
}

QWidget* GridEditorRepository::createEditorWidget(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}

bool GridEditorRepository::setEditorData(QWidget*, const QModelIndex&) const
{
    return false;
}

bool GridEditorRepository::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    return false;
}

} // namespace Qtitan
