#pragma once
// The surroundings of a benchmark that opens pages: a home folder holding
// the counter's code tables, prompts answered by the seam, and the pages'
// own debug and information lines kept out of the figures.
#include "ModuleEntry.h"
#include "PromptSeam.h"
#include "SimCounter.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

namespace BenchHome {

inline bool prepare(const QString& home)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    qputenv("LUMOTRADE_HOME", QFile::encodeName(home));
    PromptSeam::setActive(true);
    return SimCounter::installConfig(home + QStringLiteral("/config"));
}

// A module's page for the counter's first customer, sized and shown.
inline std::unique_ptr<QWidget> shownPage(const QString& module, SimCounter& counter, const QSize& size)
{
    const QString params = QStringLiteral(R"({"custid":"%1"})").arg(counter.GetAccountList().value(0));
    std::unique_ptr<QWidget> page(CreateModuleWidget(module, params, &counter));
    if (page) {
        page->resize(size);
        page->show();
    }
    return page;
}

} // namespace BenchHome
