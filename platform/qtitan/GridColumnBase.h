#pragma once
#include "qtitangrid_global.h"

#include <QIcon>
#include <QObject>
#include <QVector>

namespace Qtitan {

class CellButtonClickEventArgs;
class GridEditorRepository;
class GridViewBase;

// A column of a view, bound to one model column: its caption, its editor
// and its cell buttons.
class QTITANGRID_EXPORT GridColumnBase : public QObject
{
    Q_OBJECT
public:
    GridColumnBase(GridViewBase* view, int modelColumn);

    GridViewBase* view() const { return m_view; }
    // The model column the column shows.
    int index() const { return m_modelColumn; }
    QString caption() const;

    // GridEditor::EditorType; replaces the repository with a new one of
    // that kind (settings of the old one are dropped).
    void setEditorType(int editorType);
    int editorType() const;
    GridEditorRepository* editorRepository() const { return m_repository; }

    // A button drawn at the right end of every cell; returns its index.
    int addButton(const QIcon& icon = QIcon());
    int buttonCount() const { return m_buttons.size(); }
    QIcon buttonIcon(int buttonIndex) const { return m_buttons.value(buttonIndex); }

signals:
    void buttonClicked(Qtitan::CellButtonClickEventArgs* args);
    void changed();

private:
    GridViewBase* m_view;
    int m_modelColumn;
    GridEditorRepository* m_repository;
    QVector<QIcon> m_buttons;
};

} // namespace Qtitan
