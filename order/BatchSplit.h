#pragma once
// The split of a batch order into per-order quantities, the checks of the
// split inputs with their prompts, and the batch's range line. A split is
// built no further than one order past the most a batch may send, so a
// quantity of 999,999,999 with an upper limit of 1 costs nothing.
#include "lumotrade_global.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The most orders one batch sends.
constexpr int kMaxBatchOrders = 15;
// Splits stop growing here: enough to tell "too many".
constexpr int kSplitBuildCap = kMaxBatchOrders + 1;

enum class SplitStrategy { Fixed = 0, Random = 1, Decreasing = 2 };
LUMO_EXPORT SplitStrategy splitStrategyOf(int comboIndex);

// `per` on every order, the remainder last.
LUMO_EXPORT QList<int> fixedSplit(int total, int per, int cap = kSplitBuildCap);
// Multiples of 100 from low/100 x 100 to high/100 x 100, drawn by `random`
// (any non-negative int); the remainder last.
LUMO_EXPORT QList<int> randomSplit(int total, int high, int low, const std::function<int()>& random,
                                   int cap = kSplitBuildCap);
// first, first - decrement, ... while at least minQty, then first again.
LUMO_EXPORT QList<int> decreasingSplit(int total, int first, int decrement, int minQty,
                                       int cap = kSplitBuildCap);

struct BatchLimits
{
    int maxQty = 1000000;
    int minQty = 100;
    int qtyStep = 100;
};

struct BatchInputs
{
    SplitStrategy strategy = SplitStrategy::Fixed;
    int high = 0;
    int low = 0;
    int decrement = 0;
};

// The prompt of the first failing check, empty when the inputs pass.
LUMO_EXPORT QString batchInputError(const BatchInputs& inputs, const BatchLimits& limits);
// The split of a total by the inputs (already checked).
LUMO_EXPORT QList<int> batchSplitOf(int total, const BatchInputs& inputs, const BatchLimits& limits,
                                    const std::function<int()>& random);
// The number of orders and the last order's quantity the confirmation
// states. A fixed split cut short is counted in full; the others, drawn or
// cycling, state what was built (one past the most a batch sends).
LUMO_EXPORT QPair<qint64, int> batchCountOf(int total, const BatchInputs& inputs, const QList<int>& split);
// The two ends of the confirmation's range line "[%7,%8]".
LUMO_EXPORT QPair<int, int> batchRangeOf(const BatchInputs& inputs);
