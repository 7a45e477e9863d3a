/*
 * Makes spin boxes as cell editors and moves values between them and the model. The number of
 * decimals picks the class at creation, and the later calls recognise it by casting the widget,
 * returning false for any other.
 */
#include "GridNumericEditorRepository.h"

#include <QAbstractItemModel>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <climits>

namespace Qtitan {

namespace {

// Limits while still a double, since converting an out-of-range double to int is undefined:
// 3000000000 gives 2147483647. Fractions are cut, so 2.9 gives 2.
int boundedInt(double value)
{
    return int(qBound(double(INT_MIN), value, double(INT_MAX)));
}

} // namespace

GridNumericEditorRepository::GridNumericEditorRepository(QObject* parent)
    : GridEditorRepository(GridEditor::NumericEditor, parent)
{
}

QWidget* GridNumericEditorRepository::createEditorWidget(QWidget* parent, const QStyleOptionViewItem&,
                                                         const QModelIndex&) const
{
    const auto stepType = m_dynamicStep ? QAbstractSpinBox::AdaptiveDecimalStepType
                                        : QAbstractSpinBox::DefaultStepType;
    if (m_decimals == 0) {
        auto* box = new QSpinBox(parent);
        box->setRange(boundedInt(m_minimum), boundedInt(m_maximum));
        // A step of 0.5 would be cut to 0 and the arrows would do nothing, hence at least 1.
        box->setSingleStep(qMax(1, boundedInt(m_singleStep)));
        box->setStepType(stepType);
        box->setFrame(false);
        return box;
    }
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(m_decimals);
    box->setRange(m_minimum, m_maximum);
    box->setSingleStep(m_singleStep);
    box->setStepType(stepType);
    box->setFrame(false);
    return box;
}

bool GridNumericEditorRepository::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    // A value that does not convert to a number shows as 0, moved into the box's range if 0 lies
    // outside.
    if (auto* box = qobject_cast<QSpinBox*>(editor))
        box->setValue(boundedInt(value.toDouble()));
    else if (auto* box = qobject_cast<QDoubleSpinBox*>(editor))
        box->setValue(value.toDouble());
    else
        return false;
    // The cast holds because other widgets have returned above.
    if (autoSelect())
        static_cast<QAbstractSpinBox*>(editor)->selectAll();
    return true;
}

bool GridNumericEditorRepository::setModelData(QWidget* editor, QAbstractItemModel* model,
                                               const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QSpinBox*>(editor)) {
        // Takes over typed text that the box has not yet turned into its value.
        box->interpretText();
        return model->setData(index, box->value(), Qt::EditRole);
    }
    if (auto* box = qobject_cast<QDoubleSpinBox*>(editor)) {
        box->interpretText();
        return model->setData(index, box->value(), Qt::EditRole);
    }
    return false;
}

} // namespace Qtitan
