/*
 * Hosts one view inside a plain widget, installs translations and saves or restores the column
 * layout. Saving reads the table's header into a GridLayoutFile, and loading applies such a file
 * to the header again. Both need a table view, so setViewType(TableView) has to come first;
 * without it they return false.
 */
#include "Grid.h"
#include "GridLayoutFile.h"
#include "GridTableView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <QTranslator>
#include <QVBoxLayout>

#include <algorithm>

namespace Qtitan {

Grid::Grid(QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void Grid::setViewType(GridViewType type)
{
    if (type == m_viewType)
        return;
    // The old view goes before the new one is made; a type other than TableView leaves the grid
    // without a view.
    delete m_rootView;
    m_rootView = nullptr;
    m_viewType = type;
    if (type == TableView) {
        auto* view = new GridTableView(this);
        m_layout->addWidget(view->bodyWidget());
        m_rootView = view;
    }
}

bool Grid::loadTranslation(const QString& language)
{
    // Shared by all grids, as translators are installed on the application. The previous one is
    // removed first, so a call that fails afterwards leaves none installed.
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (language.isEmpty())
        return true;
    // Accepts names such as de or zh_CN and refuses separators and dots, so the name cannot lead
    // out of the translations folder.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z]{2,4})?$"));
    if (!plainName.match(language).hasMatch() || !QCoreApplication::instance())
        return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    if (!translator->load(QStringLiteral("qtitangrid_") + language, dir)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

bool Grid::saveLayoutToFile(const QString& fileName, int options) const
{
    const auto* view = qobject_cast<GridTableView*>(m_rootView);
    if (!view)
        return false;
    const QTableView* table = view->tableWidget();
    const QHeaderView* header = table->horizontalHeader();
    GridLayoutFile file;
    if (options & LayoutColumns) {
        for (int column = 0; column < header->count(); ++column)
            file.columns.append({column, header->visualIndex(column), header->sectionSize(column),
                                 !header->isSectionHidden(column)});
    }
    if ((options & LayoutSortOrder) && table->isSortingEnabled()) {
        file.hasSort = true;
        // A sort indicator beyond the last column is saved as -1: with 5 columns, section 7
        // becomes -1.
        file.sortColumn = header->sortIndicatorSection() < header->count() ? header->sortIndicatorSection() : -1;
        file.sortOrder = header->sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0;
    }
    return file.write(fileName);
}

bool Grid::loadLayoutFromFile(const QString& fileName)
{
    auto* view = qobject_cast<GridTableView*>(m_rootView);
    if (!view)
        return false;
    QTableView* table = view->tableWidget();
    QHeaderView* header = table->horizontalHeader();
    GridLayoutFile file;
    // A file that cannot be read is refused before the header has been touched.
    if (!file.read(fileName, header->count()))
        return false;
    // Filling positions from the left means later moves do not disturb finished ones. For columns
    // 0, 1, 2 with positions 1, 2, 0, column 2 moves to the front first, and 0 and 1 are then
    // already in place.
    std::sort(file.columns.begin(), file.columns.end(),
              [](const GridLayoutFile::Column& a, const GridLayoutFile::Column& b) { return a.visual < b.visual; });
    view->m_applyingLayout = true;
    for (const GridLayoutFile::Column& column : qAsConst(file.columns)) {
        // The current position is looked up each time because earlier moves may have shifted the
        // column.
        header->moveSection(header->visualIndex(column.model), column.visual);
        header->resizeSection(column.model, column.width);
        header->setSectionHidden(column.model, !column.visible);
    }
    view->m_applyingLayout = false;
    // Without a saved sort the table keeps its current one.
    if (file.hasSort && table->isSortingEnabled())
        table->sortByColumn(file.sortColumn, file.sortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    return true;
}

} // namespace Qtitan
