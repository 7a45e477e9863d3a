/*
 * Keeps the range, decimals and step of a column's numeric editor and declares the overrides that
 * build the editor, load it from a cell and write it back. The setters just store their values for
 * those const overrides to read; they don't reach into an editor widget.
 */
#pragma once
#include "GridEditorRepository.h"

namespace Qtitan {

// A numeric editor: a QSpinBox with 0 decimals, a QDoubleSpinBox otherwise.
class QTITANGRID_EXPORT GridNumericEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    explicit GridNumericEditorRepository(QObject* parent = nullptr);

    // Stored without comparing it to the maximum, so the two limits can be set in either order.
    void setMinimum(double value) { m_minimum = value; }
    double minimum() const { return m_minimum; }
    void setMaximum(double value) { m_maximum = value; }
    double maximum() const { return m_maximum; }
    // Out-of-range input is clamped, not rejected: 12 is kept as 10 and -1 as 0.
    void setDecimals(int decimals) { m_decimals = qBound(0, decimals, 10); }
    int decimals() const { return m_decimals; }
    void setSingleStep(double step) { m_singleStep = step; }
    double singleStep() const { return m_singleStep; }
    // The step grows and shrinks with the value's order of magnitude.
    void setDynamicSingleStep(bool on) { m_dynamicStep = on; }
    bool dynamicSingleStep() const { return m_dynamicStep; }

    QWidget* createEditorWidget(QWidget* parent, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const override;
    bool setEditorData(QWidget* editor, const QModelIndex& index) const override;
    bool setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    double m_minimum = -999999999.0;
    double m_maximum = 999999999.0;
    int m_decimals = 2;
    double m_singleStep = 1.0;
    bool m_dynamicStep = false;
};

} // namespace Qtitan
