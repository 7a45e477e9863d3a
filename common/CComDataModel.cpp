/*
 * Stores grid rows as lists of text and keeps filling apart from showing. Rows are written at
 * m_rowCount, then updateGrid compares that count with m_shownRows and tells the views of the
 * difference, so a fill ends with that call. Views pull values, alignment, colours and check
 * states through data; the sign behind a row's colour stays cached in m_rowSigns until the row is
 * written again. Rows cut off by a shorter fill move to m_dropped and are freed in slices by a
 * timer.
 */
#include "CComDataModel.h"
#include "GridValueRules.h"

#include <algorithm>
#include <iterator>

namespace {

// Marks a row whose sign is not worked out yet, so it must differ from every sign that
// GridValueRules::rowSign can give.
constexpr qint8 kUnknownSign = 2;
// Rows of dropped rows freed per turn of the event loop.
constexpr size_t kDroppedSlice = 500;

} // namespace

ComDataModel::ComDataModel(QObject* parent)
    : QAbstractItemModel(parent), m_itemFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled)
{
    m_freeDropped.setSingleShot(true);
    m_freeDropped.setInterval(0);
    connect(&m_freeDropped, &QTimer::timeout, this, &ComDataModel::freeDroppedSlice);
}

void ComDataModel::setHeaderList(QStringList headers, Qt::Orientation)
{
    m_headers = headers;
    m_columnsChanged = true;
}

void ComDataModel::setDataType(QList<Qtitan::modelDataType> kinds)
{
    m_columnKinds = kinds;
    m_columnsChanged = true;
}

void ComDataModel::setEditCols(QList<int> columns)
{
    m_editCols = columns;
}

void ComDataModel::setColorBase(int column, QColor up, QColor level, QColor down, bool allColumns,
                                const std::function<int(int)>& rule)
{
    // allColumns counts in the first call only; from the second call on, just the columns with a
    // rule of their own are coloured.
    m_colorAllColumns = m_colorRules.isEmpty() ? allColumns : false;
    m_colorColumn = column;
    m_upColor = up;
    m_levelColor = level;
    m_downColor = down;
    m_colorRules.insert(column, rule);
    // The cached signs were read from the previous colour column; rowSign works them out afresh.
    m_rowSigns.clear();
    m_columnsChanged = true;
}

void ComDataModel::addDeqeue(QStringList row)
{
    // The counter is public; a negative or too large value restarts or
    // appends rather than writing outside the store.
    m_rowCount = qBound(0, m_rowCount, storedRows());
    // A refill starts by setting m_rowCount to 0: with 5 rows stored, the next call overwrites row
    // 0 and the count becomes 1, while rows 1 to 4 stay stored until updateGrid drops them.
    if (m_rowCount < storedRows())
        m_rows[size_t(m_rowCount)] = row;
    else
        m_rows.push_back(row);
    forgetSign(m_rowCount);
    written(m_rowCount);
    ++m_rowCount;
}

void ComDataModel::forgetSign(int row)
{
    if (size_t(row) < m_rowSigns.size())
        m_rowSigns[size_t(row)] = kUnknownSign;
}

void ComDataModel::updateGrid()
{
    m_rowCount = qBound(0, m_rowCount, storedRows());
    const int target = m_rowCount;
    // Rows added after those shown, or none: the shown rows stay as they are.
    const bool shownChanged = m_firstWritten < m_shownRows || m_columnsChanged;
    // Reset before any signal goes out, so that a change made by a connected slot counts for the
    // next call.
    m_firstWritten = INT_MAX;
    m_columnsChanged = false;
    if (target < m_shownRows) {
        // With 200 rows shown and a target of 150, rows 150 to 199 are removed. The flag makes
        // rowCount still answer 200 during beginRemoveRows, as Qt expects the old count until that
        // call returns.
        m_publishing = true;
        beginRemoveRows(QModelIndex(), target, m_shownRows - 1);
        if (storedRows() > target)
            dropRowsFrom(target);
        if (m_rowSigns.size() > m_rows.size())
            m_rowSigns.resize(m_rows.size());
        m_shownRows = target;
        m_publishing = false;
        endRemoveRows();
        return;
    }
    if (target > m_shownRows) {
        m_publishing = true;
        beginInsertRows(QModelIndex(), m_shownRows, target - 1);
        m_shownRows = target;
        m_publishing = false;
        endInsertRows();
    }
    if (shownChanged)
        announceShownRows(target);
}

void ComDataModel::dropRowsFrom(int first)
{
    // The rows are moved, not destroyed, so this call does not wait for their texts to be freed.
    std::move(m_rows.begin() + first, m_rows.end(), std::back_inserter(m_dropped));
    m_rows.erase(m_rows.begin() + first, m_rows.end());
    m_freeDropped.start();
}

void ComDataModel::freeDroppedSlice()
{
    // 1200 dropped rows go in three turns of the event loop: 500, 500 and 200. The timer is
    // single-shot and is started again while rows remain.
    const size_t count = std::min(m_dropped.size(), kDroppedSlice);
    m_dropped.erase(m_dropped.begin(), m_dropped.begin() + std::ptrdiff_t(count));
    if (m_dropped.empty())
        std::deque<QStringList>().swap(m_dropped);
    else
        m_freeDropped.start();
}

void ComDataModel::announceShownRows(int target)
{
    // With no rows or no columns there is no cell to announce.
    if (target > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(target - 1, columnCount() - 1), {});
    // Announced in pairs: sorting proxies and selections keep their state
    // across the change only when told before it.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void ComDataModel::setData(int row, int column, QString text)
{
    if (row < 0 || row >= storedRows() || column < 0 || column >= m_headers.size())
        return;
    QStringList& cells = m_rows[size_t(row)];
    // Short rows are padded with empty cells: writing column 5 of a row with 3 cells appends cells
    // 3, 4 and 5 first.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    forgetSign(row);
    written(row);
}

QString ComDataModel::getData(int row, int column) const
{
    if (row < 0 || row >= storedRows() || column < 0 || column >= m_headers.size())
        return QString();
    return cellText(row, column);
}

QString ComDataModel::cellText(int row, int column) const
{
    // value gives an empty text for a column past the row's end, but the row itself must already
    // be checked by the caller.
    return m_rows[size_t(row)].value(column);
}

QModelIndex ComDataModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex ComDataModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int ComDataModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The clamp keeps an m_rowCount set from outside within the stored rows, so views cannot ask
    // for a row that does not exist.
    return qBound(0, m_publishing ? m_shownRows : m_rowCount, storedRows());
}

int ComDataModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

bool ComDataModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.model() != this)
        return false;
    return rowCount(parent) > 0 && columnCount(parent) > 0;
}

QVariant ComDataModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    if (!index.isValid() || row >= rowCount() || column < 0 || column >= columnCount())
        return QVariant();
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight);
    case Qt::DisplayRole:
    case Qt::EditRole:
        return GridValueRules::typedValue(cellText(row, column), m_columnKinds.value(column, Qtitan::StringDataType));
    case Qt::ForegroundRole:
        return foreground(row, column);
    case Qt::CheckStateRole:
        // The check state is the number in the first cell; text that is not a number gives 0,
        // which is Qt::Unchecked.
        return column == 0 ? QVariant(cellText(row, 0).toInt(nullptr, 10)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant ComDataModel::foreground(int row, int column) const
{
    if (m_colorRules.isEmpty() || (!m_colorAllColumns && !m_colorRules.contains(column)))
        return QVariant();
    const std::function<int(int)>& rule = m_colorRules.first();
    const int sign = rule ? rule(row) : rowSign(row);
    if (sign > 0)
        return m_upColor;
    if (sign < 0)
        return m_downColor;
    return QVariant();
}

int ComDataModel::rowSign(int row) const
{
    // The cache grows on demand, with new entries unknown. This has to come before the reference
    // below is taken, as a resize could leave it dangling.
    if (m_rowSigns.size() < m_rows.size())
        m_rowSigns.resize(m_rows.size(), kUnknownSign);
    qint8& sign = m_rowSigns[size_t(row)];
    if (sign == kUnknownSign)
        sign = qint8(GridValueRules::rowSign(cellText(row, m_colorColumn), tr("买"), tr("卖")));
    return sign;
}

bool ComDataModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    // An index of another model, such as a proxy's, is refused because its row may stand for a
    // different row here.
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || index.column() < 0
        || index.column() >= columnCount())
        return false;
    setData(index.row(), index.column(), value.toString());
    emit dataChanged(index, index, {});
    return true;
}

QVariant ComDataModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight);
    if (section < 0 || section >= m_headers.size())
        return QVariant();
    // Only roles that carry text: a text as size hint, font or colour would
    // leave the header view without a height.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
    case Qt::StatusTipRole:
    case Qt::WhatsThisRole:
    case Qt::AccessibleTextRole:
        return m_headers.at(section);
    default:
        return QVariant();
    }
}

Qt::ItemFlags ComDataModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags(m_itemFlags);
    if (m_editCols.contains(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}
