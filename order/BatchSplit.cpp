/*
 * Cuts a batch total into order quantities by one of three strategies and supplies the input
 * prompts and the figures for the confirmation. The inputs are expected to pass batchInputError
 * first; batchSplitOf then picks the split function, and batchCountOf and batchRangeOf describe
 * the result. Splits stop at the cap, so a capped list adds up to less than the total.
 */
#include "BatchSplit.h"

#include <QCoreApplication>
#include <QPair>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CWtModule", text);
}

} // namespace

SplitStrategy splitStrategyOf(int comboIndex)
{
    if (comboIndex == 0)
        return SplitStrategy::Fixed;
    if (comboIndex == 1)
        return SplitStrategy::Random;
    // Any other index, -1 for no selection included, means Decreasing.
    return SplitStrategy::Decreasing;
}

QList<int> fixedSplit(int total, int per, int cap)
{
    if (total < 1)
        return {};
    if (per < 1 || total < per)
        return {total};
    QList<int> split;
    int rest = total;
    // For example, 500 by 200 gives 200, 200 and then the remainder 100 below.
    while (rest >= per && split.size() < cap) {
        split << per;
        rest -= per;
    }
    if (rest > 0 && split.size() < cap)
        split << rest;
    return split;
}

QList<int> randomSplit(int total, int high, int low, const std::function<int()>& random, int cap)
{
    if (total < 1)
        return {};
    const int lowH = qMax(0, low) / 100;
    // Whole hundreds are drawn, so limits of 250 and 1050 give sizes from 200 to 1000. Keeping
    // highH at or above lowH keeps the divisor of the draw at 1 or more.
    const int highH = qMax(lowH, high / 100);
    QList<int> split;
    int rest = total;
    while (rest > lowH && split.size() < cap) {
        // The remainder is taken before qAbs, so even the smallest int cannot overflow it. Without
        // a generator the draw is 0 and the lower size is used.
        const int draw = random ? qAbs(random() % (highH - lowH + 1)) : 0;
        const int q = (draw + lowH) * 100;
        // Limits below 100 draw nothing: the rest goes as one order.
        if (q <= 0 || rest < q) {
            split << rest;
            return split;
        }
        split << q;
        rest -= q;
        if (rest == 0)
            return split;
    }
    if (rest > 0 && split.size() < cap)
        split << rest;
    return split;
}

QList<int> decreasingSplit(int total, int first, int decrement, int minQty, int cap)
{
    if (total < 1)
        return {};
    if (first < 1 || total <= first)
        return {total};
    QList<int> split;
    int size = first;
    int rest = total;
    while (split.size() < cap) {
        split << size;
        rest -= size;
        const int next = size - decrement;
        // Falling below minQty restarts the cycle: 1000 with first 500, decrement 200 and minQty
        // 100 gives 500, 300, 100 and a last 100.
        size = next >= minQty && next >= 1 ? next : first;
        if (rest < 1)
            break;
        if (rest <= size) {
            if (split.size() < cap)
                split << rest;
            break;
        }
    }
    return split;
}

QString batchInputError(const BatchInputs& in, const BatchLimits& limits)
{
    const QString tooHigh = tr("该种类股票批量委托单笔上限不能大于") + QString::number(limits.maxQty);
    // The order of the checks decides which prompt appears when several inputs are wrong.
    switch (in.strategy) {
    case SplitStrategy::Fixed:
        if (in.high < 1)
            return tr("请输入正确的单笔上限!");
        if (in.high > limits.maxQty)
            return tooHigh;
        return {};
    case SplitStrategy::Random:
        if (in.high < in.low)
            return tr("该种类股票批量委托单笔上限不能小于单笔下限");
        if (in.high > limits.maxQty)
            return tooHigh;
        if (in.low < limits.minQty)
            return tr("该种类股票批量委托单笔下限不能小于") + QString::number(limits.minQty);
        return {};
    case SplitStrategy::Decreasing:
        if (in.high < 1)
            return tr("请输入正确的单笔上限!");
        if (in.high < in.decrement)
            return tr("该种类股票批量委托单笔上限不能小于递减数量");
        if (in.high > limits.maxQty)
            return tooHigh;
        // A step of 0 (no limits known) is no divisor.
        if (limits.qtyStep > 0 && in.decrement % limits.qtyStep != 0)
            return tr("该种类股票批量委托递减数量必须为") + QString::number(limits.qtyStep)
                   + QStringLiteral("的整数倍");
        return {};
    }
    return {};
}

QList<int> batchSplitOf(int total, const BatchInputs& in, const BatchLimits& limits,
                        const std::function<int()>& random)
{
    switch (in.strategy) {
    case SplitStrategy::Fixed: return fixedSplit(total, in.high);
    case SplitStrategy::Random: return randomSplit(total, in.high, in.low, random);
    case SplitStrategy::Decreasing: return decreasingSplit(total, in.high, in.decrement, limits.minQty);
    }
    return {};
}

QPair<qint64, int> batchCountOf(int total, const BatchInputs& in, const QList<int>& split)
{
    const int last = split.isEmpty() ? 0 : split.last();
    // Below the cap the list is complete and can be counted directly. At the cap a fixed split is
    // computed instead: 10050 by 100 gives 101 orders, the last of 50, though only 16 were built.
    if (in.strategy != SplitStrategy::Fixed || split.size() < kSplitBuildCap || in.high < 1)
        return {split.size(), last};
    const int rest = total % in.high;
    return {qint64(total / in.high) + (rest > 0 ? 1 : 0), rest > 0 ? rest : in.high};
}

QPair<int, int> batchRangeOf(const BatchInputs& in)
{
    switch (in.strategy) {
    case SplitStrategy::Fixed: return {in.high, in.high};
    case SplitStrategy::Random: return {in.low, in.high};
    // The lower end here is the decrement, not the smallest order quantity.
    case SplitStrategy::Decreasing: return {in.decrement, in.high};
    }
    return {0, 0};
}
