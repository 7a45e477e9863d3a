#pragma once
// Figures of a benchmark against its baseline: medians of several runs of
// each, their ratio and the bound the README states, printed as one table
// when the benchmark ends. LUMO_BENCH_RUNS sets the number of runs (9).
#include <QElapsedTimer>
#include <QString>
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
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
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
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a.at(a.size() / 2), b.at(b.size() / 2)};
}

struct Row
{
    QString name;
    double ours = 0;
    QString baselineName;
    double baseline = 0;
    double bound = 0;   // the largest ratio allowed; 0 for a figure given for information
    QString unit = QStringLiteral("ms");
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
    row.bound = limit;
    row.unit = unit;
    rows() << row;
}

inline void print()
{
    std::printf("\n%-46s %12s %12s %8s %8s  %s\n", "measurement (median)", "ours", "baseline", "ratio", "bound",
                "verdict");
    for (const Row& row : rows()) {
        const QByteArray name = row.name.toUtf8();
        const QByteArray unit = row.unit.toUtf8();
        if (row.baselineName.isEmpty()) {
            if (row.bound <= 0) {
                std::printf("%-46s %9.3f %-2s %12s %8s %8s  for information\n", name.constData(), row.ours,
                            unit.constData(), "-", "-", "-");
                continue;
            }
            std::printf("%-46s %9.3f %-2s %12s %8s %5.1f %-2s  %s\n", name.constData(), row.ours, unit.constData(),
                        "-", "-", row.bound, unit.constData(), row.ours <= row.bound ? "within" : "OVER");
            continue;
        }
        const double ratio = row.baseline > 0 ? row.ours / row.baseline : 0;
        const QByteArray baseline = row.baselineName.toUtf8();
        if (row.bound <= 0) {
            std::printf("%-46s %9.3f %-2s %9.3f %-2s %7.2fx %8s  for information (baseline: %s)\n", name.constData(),
                        row.ours, unit.constData(), row.baseline, unit.constData(), ratio, "-", baseline.constData());
            continue;
        }
        std::printf("%-46s %9.3f %-2s %9.3f %-2s %7.2fx %7.2fx  %s (baseline: %s)\n", name.constData(), row.ours,
                    unit.constData(), row.baseline, unit.constData(), ratio, row.bound,
                    ratio <= row.bound ? "within" : "OVER", baseline.constData());
    }
    std::fflush(stdout);
    rows().clear();
}

} // namespace BenchReport
