#pragma once
#include "GridEditor.h"

#include <QHash>
#include <QObject>
#include <QVariant>

class QAbstractItemModel;
class QStyleOptionViewItem;

namespace Qtitan {

// The settings of one column's editor and the factory of its widget. The
// column owns it. The plain repository edits as text.
class QTITANGRID_EXPORT GridEditorRepository : public QObject
{
    Q_OBJECT
public:
    explicit GridEditorRepository(int editorType, QObject* parent = nullptr);

    int editorType() const { return m_editorType; }

    // A value shown for cells whose model value is empty in that role.
    void setDefaultValue(const QVariant& value, int role = Qt::EditRole);
    QVariant defaultValue(int role = Qt::EditRole) const;
    bool hasDefaultValue(int role) const { return m_defaults.contains(role); }

    // GridEditor::ActivationPolicyFlag values.
    void setEditorActivationPolicy(int flags) { m_activationPolicy = flags; }
    int editorActivationPolicy() const { return m_activationPolicy; }

    // Select the whole text when the editor opens.
    void setAutoSelect(bool on) { m_autoSelect = on; }
    bool autoSelect() const { return m_autoSelect; }

    // Widget factory; a null result lets the view use its standard editor.
    virtual QWidget* createEditorWidget(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const;
    virtual bool setEditorData(QWidget* editor, const QModelIndex& index) const;
    virtual bool setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const;

private:
    int m_editorType;
    QHash<int, QVariant> m_defaults;
    int m_activationPolicy = GridEditor::ActivateByDblClick | GridEditor::ActivateByEditPress;
    bool m_autoSelect = false;
};

} // namespace Qtitan
