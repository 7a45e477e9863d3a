#pragma once
// Figures of a benchmark against its baseline: medians of several runs of
// each, their ratio and the bound the README states, printed as one table
// when the benchmark ends. LUMO_BENCH_RUNS sets the number of runs (9).
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>

namespace BenchReport {

inline int runs()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("LUMO_BENCH_RUNS", &ok);
    return ok && n > 0 ? n : 9;
}

// The median of some figures.
inline double median(QVector<double> figures)
{
    if (figures.isEmpty())
        return 0;
    std::sort(figures.begin(), figures.end());
    return figures.at(figures.size() / 2);
}

// Median wall time of one call, in milliseconds.
template <class F>
double medianMs(F&& call, int count = runs())
{
    QVector<double> times;
    times.reserve(count);
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        call();
        times << timer.nsecsElapsed() / 1e6;
    }
    return median(times);
}

struct Pair
{
    double ours = 0;
    double baseline = 0;
};

// Medians of ours and of its baseline, one call of each in turn, so that
// both meet the same load of the machine.
template <class F, class G>
Pair medianMsInTurns(F&& ours, G&& baseline, int count = runs())
{
    QVector<double> a;
    QVector<double> b;
    for (int i = 0; i < count; ++i) {
        a << medianMs(ours, 1);
        b << medianMs(baseline, 1);
    }
    return {median(a), median(b)};
}

struct Row
{
    QString name;
    double ours = 0;
    QString baselineName;
    double baseline = 0;
    double bound = 0;   // the largest ratio to the baseline allowed; 0 for none
    QString unit = QStringLiteral("ms");
    double limit = 0;   // the largest figure allowed, in unit; 0 for none
    // A second figure the row is compared with, for information.
    QString referenceName;
    double reference = 0;
};

inline QVector<Row>& rows()
{
    static QVector<Row> all;
    return all;
}

inline void add(Row row)
{
    rows() << row;
}

// Adds a figure with an absolute bound (such as 50 ms), no baseline ratio.
inline void addLimit(const QString& name, double ours, double limit, const QString& unit = QStringLiteral("ms"))
{
    Row row;
    row.name = name;
    row.ours = ours;
    row.limit = limit;
    row.unit = unit;
    rows() << row;
}

inline void print()
{
    std::printf("\n%-46s %12s %12s %8s %8s %10s  %s\n", "measurement (median)", "ours", "baseline", "ratio", "bound",
                "limit", "verdict");
    for (const Row& row : rows()) {
        const QByteArray unit = row.unit.toUtf8();
        const bool compared = !row.baselineName.isEmpty();
        const double ratio = compared && row.baseline > 0 ? row.ours / row.baseline : 0;
        const bool within = (row.bound <= 0 || ratio <= row.bound) && (row.limit <= 0 || row.ours <= row.limit);
        QByteArray verdict = row.bound <= 0 && row.limit <= 0 ? QByteArray("for information")
                                                              : QByteArray(within ? "within" : "OVER");
        QStringList notes;
        if (compared)
            notes << QStringLiteral("baseline: ") + row.baselineName;
        if (!row.referenceName.isEmpty() && row.reference > 0)
            notes << QStringLiteral("%1x %2").arg(row.ours / row.reference, 0, 'f', 2).arg(row.referenceName);
        if (!notes.isEmpty())
            verdict += " (" + notes.join(QStringLiteral("; ")).toUtf8() + ")";
        const QByteArray ours = QString::asprintf("%9.3f %-2s", row.ours, unit.constData()).toUtf8();
        const QByteArray base = compared ? QString::asprintf("%9.3f %-2s", row.baseline, unit.constData()).toUtf8()
                                         : QByteArray("-");
        const QByteArray ratioText = compared ? QString::asprintf("%7.2fx", ratio).toUtf8() : QByteArray("-");
        const QByteArray bound = row.bound > 0 ? QString::asprintf("%7.2fx", row.bound).toUtf8() : QByteArray("-");
        const QByteArray limit = row.limit > 0 ? QString::asprintf("%7.1f %-2s", row.limit, unit.constData()).toUtf8()
                                               : QByteArray("-");
        std::printf("%-46s %12s %12s %8s %8s %10s  %s\n", row.name.toUtf8().constData(), ours.constData(),
                    base.constData(), ratioText.constData(), bound.constData(), limit.constData(),
                    verdict.constData());
    }
    std::fflush(stdout);
    rows().clear();
}

} // namespace BenchReport
