#pragma once
#include "qtitangrid_global.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace Qtitan {

class GridEditorRepository;

// One open cell editor. Views announce it with editorCreated; it lives as
// long as its editing widget.
class QTITANGRID_EXPORT GridEditor : public QObject
{
    Q_OBJECT
public:
    // Editor kinds of a column. Values not listed edit as plain text.
    enum EditorType
    {
        DefaultEditor = 0,
        NumericEditor = 4,          // a spin box (QSpinBox for 0 decimals, else QDoubleSpinBox)
        DelegateAdapterEditor = 13  // an item delegate of the caller's, see the repository
    };

    // How an editor may be opened, combined as flags.
    enum ActivationPolicyFlag
    {
        ActivateByClick = 0x010,      // a click on the current cell
        ActivateByDblClick = 0x020,
        ActivateByKeyPress = 0x100,   // typing into the cell
        ActivateByEditPress = 0x200   // the platform's edit key (F2)
    };

    GridEditor(GridEditorRepository* repository, QWidget* editWidget, const QModelIndex& modelIndex);

    int editorType() const;
    GridEditorRepository* editorRepository() const { return m_repository; }
    // The editing widget, for example the spin box of a numeric editor.
    QWidget* getCellWidget() const { return m_editWidget; }
    QModelIndex modelIndex() const { return m_modelIndex; }

private:
    GridEditorRepository* m_repository;
    QPointer<QWidget> m_editWidget;
    QPersistentModelIndex m_modelIndex;
};

} // namespace Qtitan
