// The data-grid kit: its signals carry model indexes whatever the sorting
// and column order, editors and buttons open as configured, layouts
// round-trip, and column fitting looks at a bounded sample of rows.
#include "CComDataModel.h"
#include "GridAccess.h"
#include "GridCellDelegate.h"
#include "checkDelegete.h"

#include <QtTest>

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

using namespace Qtitan;

namespace {

// Five rows; column 1 holds 3, 1, 4, 0, 2 so that sorting it reorders all.
ComDataModel* makeModel(QObject* parent)
{
    auto* model = new ComDataModel(parent);
    model->setHeaderList({"代码", "数量", "名称"}, Qt::Horizontal);
    model->setDataType({StringDataType, IntDataType, StringDataType});
    // Sorted ascending, the view shows model rows 3, 1, 4, 0, 2 (values 0 to 4); descending it
    // shows 2, 0, 4, 1, 3. The row numbers expected by the sorting tests below come from these two
    // lists.
    const int qty[] = {3, 1, 4, 0, 2};
    for (int r = 0; r < 5; ++r)
        model->addDeqeue({QStringLiteral("60000%1").arg(r), QString::number(qty[r]), QStringLiteral("股票%1").arg(r)});
    model->updateGrid();
    return model;
}

// A shown grid with a table view and the five-row model. The view type is set first because a grid
// has no table view before that. The grid is the model's parent, so both pointers stay valid as
// long as the fixture does.
struct Fixture
{
    Fixture()
    {
        grid.setViewType(Grid::TableView);
        view = GetGridTableView(&grid);
        model = makeModel(&grid);
        view->setModel(model);
        grid.resize(640, 400);
        grid.show();
    }
    QTableView* table() const { return view->tableWidget(); }
    // Takes the row as shown after sorting and the column as placed after moves. The column is
    // turned into a logical index first, since visualRect() wants an index of the table's own
    // model. The result is in viewport coordinates, so mouse events have to go to the viewport.
    QPoint cellCentre(int viewRow, int visualColumn) const
    {
        const int logical = table()->horizontalHeader()->logicalIndex(visualColumn);
        return table()->visualRect(table()->model()->index(viewRow, logical)).center();
    }
    Grid grid;
    GridTableView* view = nullptr;
    ComDataModel* model = nullptr;
};

// A double click as the platform delivers it: press, release, double
// click, release.
void doubleClick(QWidget* widget, const QPoint& pos)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Delivered synchronously, so connected slots have run by the time this returns.
    QApplication::sendEvent(widget, &dbl);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// Counts the rows whose data a view asks for.
class CountingModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 10000; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Counts rows asked for their text only; queries for fonts, colours or alignment are left
        // out. As a set, it counts a row once even if both of its columns are read.
        if (role == Qt::DisplayRole)
            rowsRead.insert(index.row());
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("cell %1").arg(index.row())) : QVariant();
    }
    // Mutable because data() is const.
    mutable QSet<int> rowsRead;
};

// The region of a widget painted since the last take().
class PaintLog : public QObject
{
public:
    // Watches the widget through an event filter, which Qt drops when either object is destroyed.
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    // Returns the region gathered so far and leaves an empty one behind, so each call covers only
    // the painting since the last.
    QRegion take() { return std::exchange(m_painted, QRegion()); }
    // The widget painted afresh, whole (not logged).
    QImage painted(QWidget* widget)
    {
        // grab() sends the widget a paint event of its own. The flag keeps it out of the log, or
        // comparing images would make the whole widget look repainted.
        m_grabbing = true;
        const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_grabbing = false;
        return image;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_grabbing)
            m_painted |= static_cast<QPaintEvent*>(event)->region();
        // Lets the event go on to the widget, which still has to paint.
        return false;
    }

private:
    QRegion m_painted;
    bool m_grabbing = false;
};

// What the screen shows of a widget, as a plain image.
QImage onScreen(QWidget* widget)
{
    // Reads the pixels back from the screen, so it shows what was really painted there, including
    // areas left stale, where PaintLog::painted() draws everything anew. Both return the same
    // format so that they can be compared directly.
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each test builds its own widgets, so no state passes between them. Two kinds of row and column
// run through the tests: those of the source model, which the kit's signals and accessors use, and
// those of the table's own model, which follow the sorting. Tests that send mouse events wait for
// the window to be exposed first, since cell positions are needed on screen.
class TstQtitanGrid : public QObject
{
    Q_OBJECT
private slots:
    void accessors();
    void cellSignals_data();
    void cellSignals();
    void clickHandlerRefills();
    void columnMovedAndRows();
    void layoutRoundTrip();
    void layoutRejected_data();
    void layoutRejected();
    void numericEditor();
    void activationPolicy_data();
    void activationPolicy();
    void cellButton();
    void delegateAdapterDefault();
    void cellTexts_data();
    void cellTexts();
    void bestFitSamples();
    void bestFitLeavesNoTextElided();
    void bestFitAgainAsAFreshGrid_data();
    void bestFitAgainAsAFreshGrid();
    void cellsPaintTheirTextColours();
    void gridLinesAsTheTableDraws_data();
    void gridLinesAsTheTableDraws();
    void addedRowsPaintOnlyTheirPart_data();
    void addedRowsPaintOnlyTheirPart();
    void plainCellsPaintAsTheStyle_data();
    void plainCellsPaintAsTheStyle();
    void switches();
    void rowDrag();
};

void TstQtitanGrid::accessors()
{
    Grid grid;
    // A grid has no table view until its view type is set, and the accessors answer null for that,
    // as well as for a null grid or a column index outside 0 to 2.
    QVERIFY(!GetGridTableView(&grid));
    QVERIFY(!GetGridTableView(nullptr));
    QVERIFY(!GetGridTableColumn(&grid, 0));
    grid.setViewType(Grid::TableView);
    GridTableView* view = GetGridTableView(&grid);
    QVERIFY(view);
    QCOMPARE(static_cast<GridViewBase*>(view), grid.rootView());
    view->setModel(makeModel(&grid));
    QCOMPARE(GetGridTableColumn(&grid, 1)->caption(), QStringLiteral("数量"));
    QCOMPARE(GetGridTableColumn(&grid, 1)->index(), 1);
    // The model's check-state role draws no check boxes in the first column.
    const QAbstractItemModel* shown = GetGridTableView(&grid)->tableWidget()->model();
    // The table shows a model of its own laid over the source model: the same cell has a check
    // state in the source and none in what the table sees.
    QVERIFY(GetGridTableView(&grid)->model()->index(0, 0).data(Qt::CheckStateRole).isValid());
    QVERIFY(!shown->index(0, 0).data(Qt::CheckStateRole).isValid());
    QVERIFY(!GetGridTableColumn(&grid, 3));
    QVERIFY(!GetGridTableColumn(&grid, -1));
    // The kit's own texts; a language is a plain name, never a path.
    QVERIFY(Grid::loadTranslation());
    QVERIFY(!Grid::loadTranslation(QStringLiteral("../../etc/passwd")));
    QVERIFY(!Grid::loadTranslation(QStringLiteral("xx_YY")));   // no such file
}

void TstQtitanGrid::cellSignals_data()
{
    QTest::addColumn<int>("sortOrder");   // -1 unsorted, else Qt::SortOrder of column 1
    QTest::addColumn<bool>("moveFirstColumnToEnd");
    QTest::addColumn<bool>("dbl");
    QTest::addColumn<int>("viewRow");
    QTest::addColumn<int>("visualColumn");
    QTest::addColumn<int>("modelRow");
    QTest::addColumn<int>("modelColumn");
    QTest::newRow("plain click") << -1 << false << false << 2 << 0 << 2 << 0;
    // The top row when ascending is value 0, which sits in model row 3.
    QTest::newRow("click sorted ascending") << int(Qt::AscendingOrder) << false << false << 0 << 1 << 3 << 1;
    // The top row when descending is value 4, which sits in model row 2.
    QTest::newRow("click sorted descending") << int(Qt::DescendingOrder) << false << false << 0 << 2 << 2 << 2;
    // Moving the first column to the end gives the visual order 1, 2, 0, so the leftmost cell
    // belongs to model column 1.
    QTest::newRow("click moved column") << -1 << true << false << 1 << 0 << 1 << 1;
    // The last row when ascending is value 4 in model row 2, and the rightmost column is the moved
    // model column 0.
    QTest::newRow("double click sorted and moved") << int(Qt::AscendingOrder) << true << true << 4 << 2 << 2 << 0;
}

void TstQtitanGrid::cellSignals()
{
    QFETCH(int, sortOrder);
    QFETCH(bool, moveFirstColumnToEnd);
    QFETCH(bool, dbl);
    QFETCH(int, viewRow);
    QFETCH(int, visualColumn);
    QFETCH(int, modelRow);
    QFETCH(int, modelColumn);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    if (sortOrder >= 0)
        f.table()->sortByColumn(1, Qt::SortOrder(sortOrder));
    if (moveFirstColumnToEnd)
        f.table()->horizontalHeader()->moveSection(0, 2);
    QModelIndex got;
    GridColumnBase* column = nullptr;
    // Copies what it needs while the signal is being handled and does not keep the arguments
    // object.
    auto record = [&](CellClickEventArgs* args) {
        got = args->modelIndex();
        column = args->column();
    };
    connect(f.view, dbl ? &GridTableView::cellDblClicked : &GridTableView::cellClicked, this, record);
    if (dbl)
        doubleClick(f.table()->viewport(), f.cellCentre(viewRow, visualColumn));
    else
        QTest::mouseClick(f.table()->viewport(), Qt::LeftButton, {}, f.cellCentre(viewRow, visualColumn));
    // The index must belong to the source model, not to the sorted one the table shows.
    QCOMPARE(got.model(), static_cast<const QAbstractItemModel*>(f.model));
    QCOMPARE(got.row(), modelRow);
    QCOMPARE(got.column(), modelColumn);
    QVERIFY(column);
    QCOMPARE(column->index(), modelColumn);
}

void TstQtitanGrid::clickHandlerRefills()
{
    // The click handler replaces the model's rows before the kit gets to open an editor for the
    // clicked cell. The kit then has to notice that the cell is gone and not act on a stale index.
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    // Two conditions have to hold for a click to open an editor: the model marks the column as
    // editable, and the column's policy allows activation by click.
    f.model->setEditCols({2});
    f.view->getColumn(2)->editorRepository()->setEditorActivationPolicy(GridEditor::ActivateByClick);
    f.table()->sortByColumn(1, Qt::AscendingOrder);
    int clicks = 0;
    connect(f.view, &GridTableView::cellClicked, this, [&] {
        ++clicks;
        // Setting the count to zero makes the next addDeqeue() fill from row 0 again, so the model
        // holds one row after the refill.
        f.model->m_rowCount = 0;   // the clicked row goes away
        f.model->addDeqeue({"x", "1", "y"});
        f.model->updateGrid();
    });
    QSignalSpy created(f.view, &GridTableView::editorCreated);
    // View row 4 sorted ascending is model row 2, which no longer exists after the refill to one
    // row. The second click hits row 0: the handler refills again, but a row 0 is there
    // afterwards, so that editor opens.
    QTest::mouseClick(f.table()->viewport(), Qt::LeftButton, {}, f.cellCentre(4, 2));
    QCOMPARE(clicks, 1);
    QCOMPARE(created.count(), 0);
    QCOMPARE(f.view->getRowCount(), 1);
    // A click whose row survives opens the editor.
    QTest::mouseClick(f.table()->viewport(), Qt::LeftButton, {}, f.cellCentre(0, 2));
    QCOMPARE(created.count(), 1);
}

void TstQtitanGrid::columnMovedAndRows()
{
    Fixture f;
    QList<QPair<const GridColumnBase*, int>> moved;
    connect(f.view, &GridTableView::columnMoved, this,
            [&](const GridColumnBase* column, int from) { moved.append({column, from}); });
    // Moves the column at position 2 to the front. The signal names the column and the position it
    // came from, here 2; its new position is read from visualIndex().
    f.table()->horizontalHeader()->moveSection(2, 0);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).first, static_cast<const GridColumnBase*>(f.view->getColumn(2)));
    QCOMPARE(moved.at(0).second, 2);
    QCOMPARE(f.view->getColumn(2)->visualIndex(), 0);
    QCOMPARE(f.view->columnByVisualIndex(0), f.view->getColumn(2));

    f.table()->sortByColumn(1, Qt::DescendingOrder);
    QList<int> order;
    for (int i = 0; i < f.view->getRowCount(); ++i)
        order << f.view->getRow(i).modelRowIndex();
    QCOMPARE(order, (QList<int>{2, 0, 4, 1, 3}));
    // Row 5 is one past the end. An invalid row comes back instead of a failure.
    QVERIFY(!f.view->getRow(5).isValid());
    // A refill keeps the sorting and maps the new rows.
    f.model->m_rowCount = 0;
    f.model->addDeqeue({"a", "1", "x"});
    f.model->addDeqeue({"b", "9", "y"});
    f.model->updateGrid();
    QCOMPARE(f.view->getRowCount(), 2);
    // Still sorted descending, so the 9 in model row 1 comes before the 1 in model row 0.
    QCOMPARE(f.view->getRow(0).modelRowIndex(), 1);
}

void TstQtitanGrid::layoutRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("funclayout_test.xml"));
    {
        // The first fixture is gone before the second is built, so whatever the second one shows
        // after loading can only have come from the file.
        Fixture f;
        f.view->getColumn(0)->setVisualIndex(2);
        f.view->getColumn(1)->setWidth(123);
        f.view->getColumn(2)->setVisible(false);
        f.table()->sortByColumn(1, Qt::DescendingOrder);
        QVERIFY(f.grid.saveLayoutToFile(path, Grid::LayoutColumns | Grid::LayoutSortOrder));
    }
    Fixture g;
    int moved = 0;
    // Connected before the load, so any columnMoved sent while columns are being put in place
    // would be counted.
    connect(g.view, &GridTableView::columnMoved, this, [&] { ++moved; });
    QVERIFY(g.grid.loadLayoutFromFile(path));
    QCOMPARE(moved, 0);   // loading is not a user's move
    QCOMPARE(g.view->getColumn(0)->visualIndex(), 2);
    QCOMPARE(g.view->getColumn(1)->width(), 123);
    QVERIFY(!g.view->getColumn(2)->isVisible());
    QVERIFY(g.view->getColumn(0)->isVisible());
    // The descending order on column 1 was restored too: its first row is value 4 in model row 2.
    QCOMPARE(g.view->getRow(0).modelRowIndex(), 2);
}

void TstQtitanGrid::layoutRejected_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not xml") << QByteArray("column widths: 1 2 3");
    // Well-formed, with a column entry that would be acceptable, so the root element's name alone
    // has to make it fail.
    QTest::newRow("other root") << QByteArray("<layout><column model=\"0\" visual=\"2\" width=\"10\" visible=\"1\"/></layout>");
    // The fixture has three columns, so model column 7 does not exist.
    QTest::newRow("column out of range")
        << QByteArray("<gridLayout version=\"1\"><column model=\"7\" visual=\"0\" width=\"10\" visible=\"1\"/></gridLayout>");
    // Each entry is fine by itself; together they claim visual place 2 twice.
    QTest::newRow("two columns in one place")
        << QByteArray("<gridLayout version=\"1\"><column model=\"0\" visual=\"2\" width=\"10\" visible=\"1\"/>"
                      "<column model=\"1\" visual=\"2\" width=\"10\" visible=\"1\"/></gridLayout>");
    QTest::newRow("huge width")
        << QByteArray("<gridLayout version=\"1\"><column model=\"0\" visual=\"2\" width=\"99999999\" visible=\"1\"/></gridLayout>");
    // Ends inside an element. The entry read so far must not be applied before the whole file has
    // proved readable.
    QTest::newRow("cut short") << QByteArray("<gridLayout version=\"1\"><column model=\"0\" visual=\"2\"");
}

void TstQtitanGrid::layoutRejected()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    Fixture f;
    // A width that none of the files contains. Several of them ask for column 0 at place 2 with
    // width 10, so a layout applied in part would show up in the place or the width checked at the
    // end.
    f.view->getColumn(0)->setWidth(77);
    QVERIFY(!f.grid.loadLayoutFromFile(path));
    QVERIFY(!f.grid.loadLayoutFromFile(dir.filePath(QStringLiteral("missing.xml"))));
    QCOMPARE(f.view->getColumn(0)->visualIndex(), 0);
    QCOMPARE(f.view->getColumn(0)->width(), 77);
}

void TstQtitanGrid::numericEditor()
{
    Fixture f;
    f.model->setEditCols({1});
    GridTableColumn* column = f.view->getColumn(1);
    column->setEditorType(GridEditor::NumericEditor);
    // Fetched after setEditorType(), because the repository's class depends on the editor type;
    // the cast proves that the numeric one is in place.
    auto* numeric = qobject_cast<GridNumericEditorRepository*>(column->editorRepository());
    QVERIFY(numeric);
    numeric->setMinimum(0);
    numeric->setMaximum(100000000);
    numeric->setDecimals(0);
    numeric->setSingleStep(100);
    numeric->setEditorActivationPolicy(0x330);
    // A guarded pointer: the view owns the editor widget and may delete it, which turns this into
    // null instead of leaving it dangling.
    QPointer<QSpinBox> box;
    QModelIndex edited;
    connect(f.view, &GridTableView::editorCreated, this, [&](GridEditor* editor) {
        // A failing check in here returns from the lambda only. The test goes on and stops at
        // QVERIFY(box) if no spin box was recorded.
        QCOMPARE(editor->editorType(), int(GridEditor::NumericEditor));
        box = qobject_cast<QSpinBox*>(editor->getCellWidget());
        edited = editor->modelIndex();
    });
    f.table()->sortByColumn(1, Qt::AscendingOrder);
    // Takes an index of the source model. Sorted ascending, model row 2 is view row 4, so the kit
    // has to translate it. The ActivateEditor flag opens the editor without any mouse or key
    // event.
    f.view->setCellFocus(f.model->index(2, 1), Qt::NoModifier, GridTableView::ActivateEditor);
    QVERIFY(box);
    QCOMPARE(edited, f.model->index(2, 1));
    QCOMPARE(box->minimum(), 0);
    QCOMPARE(box->maximum(), 100000000);
    QCOMPARE(box->singleStep(), 100);
    QCOMPARE(box->value(), 4);
    box->setValue(700);
    // Commits through the delegate with the table's own model and index, as the view does when an
    // editor closes. The value has to travel back through the sorting to model row 2, where it is
    // kept as the text "700".
    f.table()->itemDelegate()->setModelData(box, f.table()->model(), f.table()->currentIndex());
    QCOMPARE(f.model->getData(2, 1), QStringLiteral("700"));
    QCOMPARE(f.view->focusedModelIndex(), f.model->index(2, 1));
}

void TstQtitanGrid::activationPolicy_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("dblClick");   // else a key press
    QTest::addColumn<bool>("opens");
    // Each policy allows one trigger; each trigger is tried once with the policy that allows it
    // and once with the policy that does not.
    QTest::newRow("double click allowed") << int(GridEditor::ActivateByDblClick) << true << true;
    QTest::newRow("double click refused") << int(GridEditor::ActivateByKeyPress) << true << false;
    QTest::newRow("typing allowed") << int(GridEditor::ActivateByKeyPress) << false << true;
    QTest::newRow("typing refused") << int(GridEditor::ActivateByDblClick) << false << false;
}

void TstQtitanGrid::activationPolicy()
{
    QFETCH(int, policy);
    QFETCH(bool, dblClick);
    QFETCH(bool, opens);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.model->setEditCols({1});
    f.view->getColumn(1)->setEditorType(GridEditor::NumericEditor);
    f.view->getColumn(1)->editorRepository()->setEditorActivationPolicy(policy);
    // Created before the cell gets the focus, so an editor opened by the focus alone would be
    // counted and fail every row.
    QSignalSpy created(f.view, &GridTableView::editorCreated);
    f.view->setCellFocus(f.model->index(0, 1));
    if (dblClick)
        doubleClick(f.table()->viewport(), f.cellCentre(0, 1));
    else
        QTest::keyClick(f.table(), Qt::Key_5);
    QCOMPARE(created.count(), opens ? 1 : 0);
}

void TstQtitanGrid::cellButton()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    GridTableColumn* column = f.view->getColumn(2);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    // addButton() returns the button's index within the column, which buttonClicked later reports;
    // the first one is 0.
    QCOMPARE(column->addButton(QIcon(pixmap)), 0);
    f.table()->sortByColumn(1, Qt::AscendingOrder);
    QModelIndex got;
    int button = -1;
    connect(column, &GridColumnBase::buttonClicked, this, [&](CellButtonClickEventArgs* args) {
        got = args->modelIndex();
        button = args->buttonIndex();
    });
    const QRect cell = f.table()->visualRect(f.table()->model()->index(1, 2));
    // Five pixels in from the right edge lies on the button, while the second click, three pixels
    // from the left edge, lies beside it.
    QTest::mouseClick(f.table()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 5, cell.center().y()));
    QCOMPARE(button, 0);
    QCOMPARE(got, f.model->index(1, 2));   // view row 1 sorted is model row 1 (value 1)
    // Reset so that the index left by the first click cannot pass for an answer to the second.
    got = QModelIndex();
    QTest::mouseClick(f.table()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.center().y()));
    QVERIFY(!got.isValid());
}

void TstQtitanGrid::delegateAdapterDefault()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridTableView* view = GetGridTableView(&grid);
    // Only cell (0, 0) has an item; the other three have no value, which is what the default value
    // below is about.
    QStandardItemModel model(2, 2);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("1")));
    view->setModel(&model);
    GridTableColumn* column = view->getColumn(0);
    column->setEditorType(GridEditor::DelegateAdapterEditor);
    auto* adapter = qobject_cast<GridDelegateAdapterEditorRepository*>(column->editorRepository());
    QVERIFY(adapter);
    // A guarded pointer, so the end of the test can see whether the delegate was deleted.
    QPointer<CheckDelegate> delegate = new CheckDelegate;
    adapter->setDelegate(delegate);
    adapter->setDefaultValue(-1, Qt::EditRole);
    QCOMPARE(delegate->parent(), adapter);   // the kit keeps it
    const QAbstractItemModel* shown = view->tableWidget()->model();
    QCOMPARE(shown->index(0, 0).data().toString(), QStringLiteral("1"));
    // The default fills empty cells of this column only: (0, 0) keeps its own "1", (1, 0) shows
    // -1, and (1, 1) in the next column stays without a value.
    QCOMPARE(shown->index(1, 0).data().toInt(), -1);
    QVERIFY(!shown->index(1, 1).data().isValid());
    // Changing the editor type destroys the old repository and, with it, the delegate it had
    // become the parent of.
    column->setEditorType(GridEditor::DefaultEditor);
    QVERIFY(!delegate);
}

void TstQtitanGrid::cellTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("order number") << QVariant(1234567) << "1234567";
    // Doubles get at least two decimals and keep a third one when there is one: 10.0 gives "10.00"
    // and 1.234 stays "1.234".
    QTest::newRow("price") << QVariant(10.0) << "10.00";
    QTest::newRow("fund price") << QVariant(1.234) << "1.234";
    QTest::newRow("large amount") << QVariant(12345678.9) << "12345678.90";
    QTest::newRow("negative") << QVariant(-0.5) << "-0.50";
    QTest::newRow("text") << QVariant(QStringLiteral("浦发银行")) << "浦发银行";
}

void TstQtitanGrid::cellTexts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    Grid grid;
    grid.setViewType(Grid::TableView);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(GetGridTableView(&grid)->tableWidget()->itemDelegate());
    QVERIFY(delegate);
    // QStyledItemDelegate on its own would group the digits for this locale, as in "1,234,567".
    // The kit's delegate must not, because an order number has to read as it is.
    QCOMPARE(delegate->displayText(value, QLocale(QLocale::Chinese, QLocale::China)), text);
}

void TstQtitanGrid::bestFitSamples()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridTableView* view = GetGridTableView(&grid);
    CountingModel model;
    view->setModel(&model);
    grid.resize(400, 300);
    // Setting the model and resizing may read rows as well, so the count starts just before the
    // fit.
    model.rowsRead.clear();
    view->bestFit(GridViewBase::FitHeader | GridViewBase::FitCells);
    // At most 250 of the 10000 rows may be read. Fitting must not become slower in step with the
    // table.
    QVERIFY2(model.rowsRead.size() <= 250, qPrintable(QString::number(model.rowsRead.size())));
    QVERIFY(model.rowsRead.contains(0));
    // The highest row sampled, which exists because row 0 was found in the set just before. Its
    // text is one the fit has seen, so the column has to be wide enough for it.
    const int last = *std::max_element(model.rowsRead.cbegin(), model.rowsRead.cend());
    QVERIFY(last >= 9000);   // the sample spreads over the whole table
    const QFontMetrics metrics(view->tableWidget()->font());
    QVERIFY(view->getColumn(0)->width() >= metrics.horizontalAdvance(QStringLiteral("cell %1").arg(last)));
    // Fixed row heights mean that no row has to be measured from its contents, which would read
    // the whole table again.
    QCOMPARE(view->tableWidget()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

// The painter elides a text wider than its cell by a fraction of a pixel:
// a fitted column leaves each text its exact width inside the cell's
// margins and grid line.
void TstQtitanGrid::bestFitLeavesNoTextElided()
{
    Grid grid;
    // The demo host's font, whose advances are fractions of a pixel.
    grid.setStyleSheet(QStringLiteral("QWidget { font-family: \"Noto Sans CJK SC\"; font-size: 12px; }"));
    grid.setViewType(Grid::TableView);
    GridTableView* view = GetGridTableView(&grid);
    // One text to a column, so that each column is as wide as its text asks.
    const QStringList texts = {"3000000.00", "1,626,060.000", "股票名称", "0.332", "WWWWWWW", "iiiiiiiiiii1"};
    QStandardItemModel model(0, texts.size());
    QList<QStandardItem*> row;
    for (const QString& text : texts)
        row << new QStandardItem(text);
    model.appendRow(row);
    view->setModel(&model);
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    view->bestFit(GridViewBase::FitCells);
    QTableView* table = view->tableWidget();
    // The floating-point metrics keep the fractions that whole-pixel metrics would round away, and
    // a fraction is enough to get a text elided.
    const QFontMetricsF metrics(table->font());
    // The space an item view leaves on either side of a cell's text: the style's focus frame
    // margin plus one pixel.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int c = 0; c < model.columnCount(); ++c) {
        // What remains for the text after the grid line and both margins. With a margin of 3, a
        // column of 80 pixels leaves 80 - 1 - 6 = 73.
        const qreal room = table->columnWidth(c) - (table->showGrid() ? 1 : 0) - 2 * margin;
        const QString text = texts.at(c);
        QVERIFY2(metrics.horizontalAdvance(text) <= room,
                 qPrintable(QStringLiteral("%1: %2 > %3").arg(text).arg(metrics.horizontalAdvance(text)).arg(room)));
    }
}

void TstQtitanGrid::bestFitAgainAsAFreshGrid_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("sheetBefore");
    QTest::addColumn<QString>("sheet");
    const QStringList wide = {"3000000.00", "浦发银行股份", "WWWWWW"};
    const QStringList narrow = {"1.00", "浦发", "ii"};
    const QString padded = QStringLiteral("QHeaderView::section { padding: 0 40px; }");
    // Each row changes at most one thing between the two fits: the texts, the table's font, or the
    // look of the header. A width remembered from the first fit and not dropped for that change
    // would make the row fail.
    QTest::newRow("same rows") << wide << wide << QString() << QString();
    QTest::newRow("shorter texts") << wide << narrow << QString() << QString();
    QTest::newRow("longer texts") << narrow << wide << QString() << QString();
    QTest::newRow("larger font") << wide << wide << QString() << "QTableView { font-size: 24px; }";
    QTest::newRow("smaller font") << wide << wide << QString() << "QTableView { font-size: 8px; }";
    QTest::newRow("other family") << wide << wide << QString() << "QTableView { font-family: \"Noto Sans CJK SC\"; }";
    QTest::newRow("wider header sections") << narrow << narrow << QString() << padded;
    QTest::newRow("header sheet changed") << narrow << narrow << "QHeaderView::section { padding: 0 2px; }" << padded;
    QTest::newRow("larger header font") << narrow << narrow << QString() << "QHeaderView { font-size: 30px; }";
}

// Fitting a grid again, after its rows, font or style changed, gives the
// widths a grid built afresh in that state gets from its first fit.
void TstQtitanGrid::bestFitAgainAsAFreshGrid()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, sheetBefore);
    QFETCH(QString, sheet);
    // A shown grid with three equal rows. It is built twice, once in the old state and once
    // straight in the new one, so both go through the same steps.
    struct Shown
    {
        explicit Shown(const QStringList& texts)
        {
            grid.setViewType(Grid::TableView);
            view = GetGridTableView(&grid);
            model = new ComDataModel(&grid);
            model->setHeaderList({"价格", "名称", "标记"}, Qt::Horizontal);
            model->setDataType({StringDataType, StringDataType, StringDataType});
            fill(texts);
            view->setModel(model);
            grid.resize(600, 300);
            grid.show();
        }
        void fill(const QStringList& texts)
        {
            // Restarts the model at row 0, so a refill replaces the rows instead of adding to
            // them.
            model->m_rowCount = 0;
            for (int r = 0; r < 3; ++r)
                model->addDeqeue(texts);
            model->updateGrid();
        }
        QList<int> fit()
        {
            view->bestFit(GridViewBase::FitHeader | GridViewBase::FitCells);
            QList<int> widths;
            for (int c = 0; c < 3; ++c)
                widths << view->tableWidget()->columnWidth(c);
            return widths;
        }
        Grid grid;
        GridTableView* view = nullptr;
        ComDataModel* model = nullptr;
    };
    Shown again(before);
    again.grid.setStyleSheet(sheetBefore);
    QVERIFY(QTest::qWaitForWindowExposed(&again.grid));
    // The widths are not used. This fit is there to leave behind whatever the view remembers,
    // which the second fit then has to get right after the new rows and sheet.
    again.fit();
    again.fill(after);
    again.grid.setStyleSheet(sheet);
    Shown fresh(after);
    fresh.grid.setStyleSheet(sheet);
    // Waiting until the window is exposed lets the style sheet take effect before anything is
    // measured.
    QVERIFY(QTest::qWaitForWindowExposed(&fresh.grid));
    QCOMPARE(again.fit(), fresh.fit());
}

namespace {

// Whether any pixel of rect in image is close to colour.
bool holdsColour(const QImage& image, const QRect& rect, const QColor& colour)
{
    // right() and bottom() of a QRect are its last pixels, hence the inclusive loops.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // Glyph edges are blended with the background, so one pixel near the colour is enough.
            // The three channel differences are added up: #FF2A48 and #4A90E2 differ by 181 + 102
            // + 154 = 437, far above the limit of 40.
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green())
                    + qAbs(pixel.blue() - colour.blue()) < 40)
                return true;
        }
    }
    return false;
}

} // namespace

// A coloured row's texts are painted in its colour, the others in the view's
// text colour, and a selected coloured row in the view's highlight, also
// after the view's palette changed.
void TstQtitanGrid::cellsPaintTheirTextColours()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridTableView* view = GetGridTableView(&grid);
    auto* model = new ComDataModel(&grid);
    model->setHeaderList({"盈亏", "名称"}, Qt::Horizontal);
    model->setDataType({DoubleDataType, StringDataType});
    const QColor up("#FF2A48");
    const QColor down("#4A90E2");
    model->setColorBase(0, up, up, down, true, {});
    // The four rows cover a gain, a loss, zero, which keeps the view's text colour, and another
    // gain that is selected below.
    for (const char* profit : {"12.5", "-3", "0", "7"})
        model->addDeqeue({QString::fromLatin1(profit), QStringLiteral("浦发银行")});
    model->updateGrid();
    view->setModel(model);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView* table = view->tableWidget();
    // Row 3 holds a gain and would be painted in the up colour if it were not selected.
    table->selectRow(3);
    const QColor plain = table->palette().color(QPalette::Text);
    const struct
    {
        QColor text;
        QColor highlight;
    } palettes[] = {{plain, QColor(200, 200, 0)}, {QColor(0, 160, 0), QColor(0, 200, 200)}};
    // The first round keeps the text colour and changes the highlight; the second changes both.
    // Colours remembered from the first painting would show in the second.
    for (const auto& colours : palettes) {
        QPalette palette = table->palette();
        palette.setColor(QPalette::Text, colours.text);
        palette.setColor(QPalette::Highlight, colours.highlight);
        palette.setColor(QPalette::Inactive, QPalette::Highlight, colours.highlight);
        table->setPalette(palette);
        const QImage image = table->viewport()->grab().toImage();
        // The colour expected in each row, by row number: gain, loss, zero, selected.
        const QColor rows[] = {up, down, colours.text, colours.highlight};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 2; ++c) {
                // One pixel is taken off each side so that grid lines and neighbouring cells
                // cannot add a colour.
                const QRect cell = table->visualRect(table->model()->index(r, c)).adjusted(1, 1, -1, -1);
                for (const QColor& colour : {up, down, colours.text, colours.highlight}) {
                    // Checks both ways: the row's own colour must be found and the other three
                    // must not. That makes 4 rows, 2 columns and 4 colours, or 32 checks for each
                    // palette.
                    QVERIFY2(holdsColour(image, cell, colour) == (colour == rows[r]),
                             qPrintable(QStringLiteral("row %1, column %2, %3").arg(r).arg(c).arg(colour.name())));
                }
            }
        }
    }
}

void TstQtitanGrid::gridLinesAsTheTableDraws_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("hiddenRow");      // -1 none
    QTest::addColumn<int>("hiddenColumn");   // -1 none
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("scrolled");    // scroll bar values
    QTest::newRow("rows beyond the view") << 40 << -1 << -1 << 500 << QPoint();
    // Leaves an empty area below the last row, where lines must end exactly as the table ends
    // them.
    QTest::newRow("fewer rows than the view") << 3 << -1 << -1 << 500 << QPoint();
    QTest::newRow("a hidden row") << 40 << 2 << -1 << 500 << QPoint();
    // Rows 0 to 2 exist, so this hides the bottom one and the last visible row is not the last row
    // of the model.
    QTest::newRow("the last row hidden") << 3 << 2 << -1 << 500 << QPoint();
    QTest::newRow("a hidden column") << 40 << -1 << 1 << 500 << QPoint();
    QTest::newRow("scrolled down") << 40 << -1 << -1 << 500 << QPoint(0, 7);
    QTest::newRow("narrower than its columns") << 40 << -1 << -1 << 90 << QPoint();
}

// The grid's lines have the table's own pixels: the same view painted by a
// bare table with the same sizes, cells and delegate looks the same.
void TstQtitanGrid::gridLinesAsTheTableDraws()
{
    QFETCH(int, rows);
    QFETCH(int, hiddenRow);
    QFETCH(int, hiddenColumn);
    QFETCH(int, width);
    QFETCH(QPoint, scrolled);
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridTableView* view = GetGridTableView(&grid);
    auto* model = new ComDataModel(&grid);
    model->setHeaderList({"代码", "名称", "状态"}, Qt::Horizontal);
    model->setDataType({StringDataType, StringDataType, StringDataType});
    for (int r = 0; r < rows; ++r)
        model->addDeqeue({QStringLiteral("6000%1").arg(r, 2, 10, QLatin1Char('0')), QStringLiteral("股票%1").arg(r),
                          r % 2 ? QStringLiteral("已成") : QStringLiteral("未报")});
    model->updateGrid();
    view->setModel(model);
    view->bestFit();
    QTableView* table = view->tableWidget();
    if (hiddenRow >= 0)
        table->setRowHidden(hiddenRow, true);
    if (hiddenColumn >= 0)
        table->setColumnHidden(hiddenColumn, true);
    grid.resize(width, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView bare;
    // The bare table borrows the grid's model, delegate and selection model without owning them.
    // It is declared after the grid, so it is destroyed first, while they still exist.
    bare.setModel(table->model());
    bare.setItemDelegate(table->itemDelegate());
    bare.setStyle(table->style());
    bare.setFont(table->font());
    bare.setPalette(table->palette());
    bare.setAlternatingRowColors(table->alternatingRowColors());
    // Has to follow setModel(), which gives the view a new selection model of its own.
    bare.setSelectionModel(table->selectionModel());
    bare.setVerticalScrollMode(table->verticalScrollMode());
    bare.setHorizontalScrollMode(table->horizontalScrollMode());
    for (int c = 0; c < table->model()->columnCount(); ++c) {
        bare.setColumnWidth(c, table->columnWidth(c));
        bare.setColumnHidden(c, table->isColumnHidden(c));
    }
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        bare.setRowHeight(r, table->rowHeight(r));
        bare.setRowHidden(r, table->isRowHidden(r));
    }
    bare.horizontalHeader()->setFixedHeight(table->horizontalHeader()->height());
    bare.verticalHeader()->setFixedWidth(table->verticalHeader()->isVisible() ? table->verticalHeader()->width() : 0);
    bare.verticalHeader()->setVisible(table->verticalHeader()->isVisible());
    // With the scroll bars off, the bare viewport's size depends on the window size, frame and
    // headers alone, which the resize below relies on.
    bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bare.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    // Scroll ranges are set by a layout that may come later than the exposure. setValue() limits
    // its argument to the range, so setting 7 too early would end up short of it.
    QTRY_VERIFY_WITH_TIMEOUT(table->horizontalScrollBar()->maximum() >= scrolled.x()
                                 && table->verticalScrollBar()->maximum() >= scrolled.y(), 10000);
    table->horizontalScrollBar()->setValue(scrolled.x());
    table->verticalScrollBar()->setValue(scrolled.y());
    QCOMPARE(table->horizontalScrollBar()->value(), scrolled.x());
    QCOMPARE(table->verticalScrollBar()->value(), scrolled.y());
    QWidget* viewport = table->viewport();
    // Keeps what frame and headers take and swaps the viewport size. A bare table 500 wide with a
    // viewport of 460 has to become 520 wide to get one of 480.
    bare.resize(bare.width() - bare.viewport()->width() + viewport->width(),
                bare.height() - bare.viewport()->height() + viewport->height());
    QTRY_COMPARE_WITH_TIMEOUT(bare.viewport()->size(), viewport->size(), 10000);
    // The range goes first, because setValue() is limited to it. Copying it lets the bare table
    // reach the same position whatever range it worked out itself.
    bare.horizontalScrollBar()->setRange(table->horizontalScrollBar()->minimum(), table->horizontalScrollBar()->maximum());
    bare.verticalScrollBar()->setRange(table->verticalScrollBar()->minimum(), table->verticalScrollBar()->maximum());
    bare.horizontalScrollBar()->setValue(scrolled.x());
    bare.verticalScrollBar()->setValue(scrolled.y());
    // Both must start at the same row and column, so that a mismatch in the images is down to the
    // painting and not to the scrolling.
    QCOMPARE(bare.rowAt(0), table->rowAt(0));
    QCOMPARE(bare.columnAt(0), table->columnAt(0));
    const QImage ours = viewport->grab().toImage();
    const QImage theirs = bare.viewport()->grab().toImage();
    // Compared first so that a difference in size is reported as such and not as a difference in
    // pixels.
    QCOMPARE(ours.size(), theirs.size());
    QCOMPARE(ours, theirs);
}

void TstQtitanGrid::addedRowsPaintOnlyTheirPart_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("addedCode");   // the first column's text of the added rows
    QTest::addColumn<int>("width");           // of the grid
    QTest::addColumn<bool>("atBottom");       // scrolled to the last rows first
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("untouchedColumn"); // of the top row shown: not painted again; -1 any
    QTest::newRow("below the rows shown") << 200 << 200 << "600000" << 640 << false << false << 0;
    QTest::newRow("into the empty part") << 3 << 5 << "600000" << 640 << false << false << 0;
    // The longer code widens column 0 and shifts the columns after it. Column 2 of the top row
    // must still not be painted again at its new place.
    QTest::newRow("a column grows") << 3 << 5 << "600000600000600000" << 640 << false << false << 2;
    QTest::newRow("a column grows, rows below") << 200 << 200 << "600000600000600000" << 640 << false << false
                                                << 2;
    // Scrolled to the end, the last row sits on the bottom edge; with rows
    // added the view aligns its rows at the top again.
    QTest::newRow("scrolled to the end") << 200 << 200 << "600000" << 640 << true << false << -1;
    // Narrower than the columns together, so part of the table lies outside the viewport when the
    // first column grows.
    QTest::newRow("scrolled sideways") << 3 << 5 << "600000600000600000600000600000" << 150 << false << false
                                       << -1;
    QTest::newRow("right to left") << 3 << 5 << "600000600000600000" << 640 << false << true << -1;
}

// Rows added at the end, with the best fit after them, leave the rows shown
// as they were: only what changed is painted, and the screen shows what the
// grid painted afresh shows.
void TstQtitanGrid::addedRowsPaintOnlyTheirPart()
{
    QFETCH(int, before);
    QFETCH(int, added);
    QFETCH(QString, addedCode);
    QFETCH(int, width);
    QFETCH(bool, atBottom);
    QFETCH(bool, rightToLeft);
    QFETCH(int, untouchedColumn);
    Grid grid;
    grid.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    grid.setViewType(Grid::TableView);
    GridTableView* view = GetGridTableView(&grid);
    auto* model = new ComDataModel(&grid);
    model->setHeaderList({"代码", "数量", "名称"}, Qt::Horizontal);
    model->setDataType({StringDataType, IntDataType, StringDataType});
    const auto add = [&](int rows, const QString& code) {
        for (int r = 0; r < rows; ++r) {
            // The current count serves as the new row's number, so quantities and names run on
            // across calls: row 3 gets "21" and its own name.
            const int n = model->m_rowCount;
            model->addDeqeue({code, QString::number(n * 7), QStringLiteral("股票%1").arg(n)});
        }
        model->updateGrid();
        // Called with each batch, as it is after every refill in this scenario, so the second call
        // measures the fit after added rows as well.
        view->bestFit();
    };
    add(before, QStringLiteral("600000"));
    view->setModel(model);
    view->bestFit();
    grid.resize(width, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView* table = view->tableWidget();
    QWidget* viewport = table->viewport();
    QScrollBar* down = table->verticalScrollBar();
    if (atBottom)
        down->setValue(down->maximum());
    // Installed once the grid is shown and scrolled, so the log does not depend on the set-up.
    PaintLog log(viewport);
    // Waits until the screen has caught up with a fresh painting. Starting earlier would let the
    // first painting spill into the log of the added rows.
    QTRY_COMPARE_WITH_TIMEOUT(onScreen(viewport), log.painted(viewport), 10000);
    const int top = table->rowAt(0);
    const int scrolled = down->value();
    // Drops what was painted so far; from here on the log holds only what the added rows cause.
    log.take();
    add(added, addedCode);
    // The view lays its items out, and follows the fitted widths, on timers
    // started before this one; what they leave to paint is posted.
    bool laidOut = false;
    QTimer::singleShot(0, &grid, [&laidOut] { laidOut = true; });
    QTRY_VERIFY_WITH_TIMEOUT(laidOut, 10000);
    QCoreApplication::sendPostedEvents();
    // Painting less must not leave anything stale: the screen has to match a complete painting,
    // whatever part was really repainted.
    QTRY_COMPARE_WITH_TIMEOUT(onScreen(viewport), log.painted(viewport), 10000);
    // Adding rows at the end must not move the view, even when it was scrolled to the bottom.
    QCOMPARE(down->value(), scrolled);
    QCOMPARE(model->rowCount(), before + added);
    const QRegion repainted = log.take();
    if (untouchedColumn >= 0) {
        // Taken after the fit, so this is the place the cell has now, in case a wider column
        // pushed it along.
        const QRect cell = table->visualRect(table->model()->index(top, untouchedColumn));
        QVERIFY(cell.isValid());
        QVERIFY2(!repainted.intersects(cell), qPrintable(QStringLiteral("row %1 painted again").arg(top)));
    }
}

void TstQtitanGrid::plainCellsPaintAsTheStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("alternate");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("plain");   // painted by paintPlainText
    // Flags are combined with + further down. That works like | because no flag is added to a
    // value that already holds it.
    const int on = QStyle::State_Enabled | QStyle::State_Active;
    const int right = Qt::AlignRight;
    // Away from the origin, so a painter that ignored the cell's offset would put the text in the
    // wrong place.
    const QRect cell(13, 7, 96, 25);
    QTest::newRow("number") << "1234.56" << right << cell << on << false << 9.0 << false << true;
    QTest::newRow("name") << "浦发银行" << right << cell << on << false << 9.0 << false << true;
    QTest::newRow("mixed, left, centred") << "买入 600000" << int(Qt::AlignLeft | Qt::AlignVCenter)
                                          << QRect(1, 7, 118, 25) << on
                                          << false << 9.0 << false << true;
    QTest::newRow("centred") << "20230501" << int(Qt::AlignCenter) << cell << on << true << 10.5 << false << true;
    QTest::newRow("bottom") << "-3.00" << int(Qt::AlignRight | Qt::AlignBottom) << cell << on << false << 11.0
                            << false << true;
    QTest::newRow("selected") << "9300000" << right << cell << on + int(QStyle::State_Selected) << false << 9.0
                              << false << true;
    QTest::newRow("selected, inactive") << "9300000" << right << cell
                                        << int(QStyle::State_Enabled | QStyle::State_Selected) << true << 9.0 << false
                                        << true;
    QTest::newRow("disabled") << "已成" << right << cell << 0 << false << 9.0 << false << true;
    QTest::newRow("right to left") << "مرحبا 12" << right << cell << on << false << 9.0 << true << true;
    QTest::newRow("odd sizes") << "0.5" << int(Qt::AlignCenter) << QRect(0, 0, 41, 18) << on << false << 8.25 << false
                               << true;
    // A 12-point text in a cell 9 pixels high, so the text is taller than the space it is aligned
    // in.
    QTest::newRow("taller than its cell") << "88" << int(Qt::AlignRight | Qt::AlignVCenter) << QRect(2, 3, 40, 9) << on
                                          << false << 12.0 << false << true;
    // Ten full-width characters do not fit into 60 pixels. Eliding is left to the style, so
    // paintPlainText has to decline.
    QTest::newRow("too long: elided") << "一二三四五六七八九十" << right << QRect(0, 0, 60, 25) << on << false << 9.0
                                      << false << false;
    // The line separator makes this a text of two lines, which paintPlainText leaves to the style.
    QTest::newRow("two lines") << QStringLiteral("12") + QChar(QChar::LineSeparator) + QStringLiteral("34") << right
                               << cell << on << false << 9.0 << false << false;
    // A cell with the focus also gets a focus frame, so it is left to the style too.
    QTest::newRow("focus") << "12" << right << cell << on + int(QStyle::State_HasFocus) << false << 9.0 << false
                           << false;
}

// Cells of plain text are painted without the style, with its very pixels.
void TstQtitanGrid::plainCellsPaintAsTheStyle()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(QRect, rect);
    QFETCH(int, state);
    QFETCH(bool, alternate);
    QFETCH(qreal, pointSize);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, plain);
    // setStyle() does not take ownership. Declared before the table, the style outlives it.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion);
    QTableView table;
    table.setStyle(fusion.get());
    QFont font = table.font();
    font.setPointSizeF(pointSize);
    table.setFont(font);
    table.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QStyleOptionViewItem option;
    // Fills in palette, direction, state and rectangle from the table, so it has to come before
    // the lines that set state and rectangle for the case at hand.
    option.initFrom(&table);
    option.widget = &table;
    option.state = QStyle::State(state);
    option.rect = rect;
    option.text = text;
    option.displayAlignment = Qt::Alignment(alignment);
    option.features = QStyleOptionViewItem::HasDisplay;
    if (alternate)
        option.features |= QStyleOptionViewItem::Alternate;
    option.showDecorationSelected = true;
    option.textElideMode = Qt::ElideRight;
    // Paints one cell on a fresh white image, either trying paintPlainText first or going straight
    // to the style. When paintPlainText declines, the style paints over the same image, so
    // anything it had already drawn or changed in the painter could show up in the comparison.
    const auto painted = [&](bool fast) {
        QImage image(128, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Narrower and lower than the 128 by 40 image, so painting that ignores the clip would
        // leave marks in the margin.
        painter.setClipRect(QRect(0, 0, 120, 36));
        bool took = false;
        if (fast)
            took = GridCellDelegate::paintPlainText(&painter, option);
        if (!took)
            fusion->drawControl(QStyle::CE_ItemViewItem, &option, &painter, &table);
        // The line at y 39 lies outside the clip, which ends above y 36, so it stays invisible as
        // long as the cell's painting restored clip and transform. A lost clip would leave a blue
        // line in one image.
        painter.setPen(Qt::blue);
        painter.drawLine(0, 39, 127, 39);   // the painter's state after the cell
        return qMakePair(image, took);
    };
    const auto fast = painted(true);
    // Checked apart from the pixels: had paintPlainText declined, both images would come from the
    // style and match without proving anything.
    QCOMPARE(fast.second, plain);
    QCOMPARE(fast.first, painted(false).first);
}

void TstQtitanGrid::switches()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QHeaderView* header = f.table()->horizontalHeader();
    // Five pixels into the header section of column 1, clear of its left edge.
    const QPoint section(header->sectionViewportPosition(1) + 5, header->height() / 2);
    f.view->options().setSortEnabled(false);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section);
    // With sorting off the header click has no effect, so the rows are still in model order.
    QCOMPARE(f.view->getRow(0).modelRowIndex(), 0);
    f.view->options().setSortEnabled(true);
    QCOMPARE(f.view->getRow(0).modelRowIndex(), 0);   // switching sorting on keeps the model order
    header->setSortIndicator(1, Qt::AscendingOrder);   // what a header click does
    // Ascending by quantity puts value 0 of model row 3 on top.
    QCOMPARE(f.view->getRow(0).modelRowIndex(), 3);

    f.view->options().setAlternatingRowColors(false);
    QVERIFY(!f.table()->alternatingRowColors());
    f.view->options().setGroupsHeader(false);
    f.view->setRemarkList({"营业部名称：总部", "用户名：张三"});
    QCOMPARE(f.view->remarkList().size(), 2);
    // Collects the labels a user can see. isVisible() is false for children of a window that is
    // not shown, so this depends on the fixture having shown the grid.
    QList<QLabel*> shownLabels;
    for (QLabel* label : f.grid.findChildren<QLabel*>())
        if (label->isVisible())
            shownLabels << label;
    // With the groups header off, one visible label remains, and it must hold the second remark,
    // not just the first.
    QCOMPARE(shownLabels.size(), 1);
    QVERIFY(shownLabels.first()->text().contains(QStringLiteral("用户名：张三")));
}

void TstQtitanGrid::rowDrag()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.view->options().setRowDragEnabled(true);
    QSignalSpy started(f.view, &GridTableView::startDragDrop);
    QList<int> dragged;
    // Starts at a value no row can have, so a missing endDragDrop is told apart from a drop on a
    // row.
    int target = -2;
    connect(f.view, &GridTableView::endDragDrop, this, [&](DragArgs* args) {
        dragged = args->modelRows();
        target = args->targetModelRow();
    });
    // Press on row 1, move to row 3 with the button held, release there. The grid is unsorted, so
    // these view rows are the model rows expected below.
    QTest::mousePress(f.table()->viewport(), Qt::LeftButton, {}, f.cellCentre(1, 0));
    // A move has no button that caused it, hence NoButton, but the held left button has to be
    // listed for it to count as a drag.
    QMouseEvent move(QEvent::MouseMove, f.cellCentre(3, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.table()->viewport(), &move);
    QTest::mouseRelease(f.table()->viewport(), Qt::LeftButton, {}, f.cellCentre(3, 0));
    QCOMPARE(started.count(), 1);
    QCOMPARE(dragged, QList<int>{1});
    QCOMPARE(target, 3);
}

QTEST_MAIN(TstQtitanGrid)
#include "tst_qtitangrid.moc"
