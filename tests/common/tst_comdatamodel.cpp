// The shared grid model: refills announce exactly the rows that changed,
// cells read by their column's kind, rows coloured by sign or buy/sell.
#include "CComDataModel.h"
#include "SpinBoxDelegate.h"
#include "checkDelegete.h"

#include <QtTest>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QPainter>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Each text names its own row and column, such as r4c1, so a cell that lands in the wrong place
// shows up in a comparison.
QStringList row(int n, int columns = 3)
{
    QStringList cells;
    for (int c = 0; c < columns; ++c)
        cells << QStringLiteral("r%1c%2").arg(n).arg(c);
    return cells;
}

// Follows the model's refill sequence: set the counter to 0, add rows, which are written at the
// counter and move it on, then let updateGrid() announce the result. Without the reset the rows
// would go after the old ones. The tag shifts the row numbers in the texts, so new rows differ
// from those they overwrite.
void fill(ComDataModel& model, int rows, int tag = 0)
{
    model.m_rowCount = 0;
    for (int r = 0; r < rows; ++r)
        model.addDeqeue(row(r + tag));
    model.updateGrid();
}

// Records every change notice of a model as one short line each.
class NoticeLog : public QObject
{
public:
    // Recording starts at construction, so tests create the log after the first fill to keep that
    // fill's notices out. The lines keep the order of the signals, which the expected lists check
    // too.
    explicit NoticeLog(QAbstractItemModel* model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int a, int b) {
            lines << QStringLiteral("insert %1-%2").arg(a).arg(b);
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int a, int b) {
            lines << QStringLiteral("remove %1-%2").arg(a).arg(b);
        });
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& tl, const QModelIndex& br) {
            lines << QStringLiteral("data %1,%2-%3,%4").arg(tl.row()).arg(tl.column()).arg(br.row()).arg(br.column());
        });
        // The pair of layout signals is logged as two separate lines, so a missing or misplaced
        // half is noticed.
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { lines << QStringLiteral("prelayout"); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { lines << QStringLiteral("layout"); });
    }
    QStringList lines;
};

// Sets the headers before any row is added, so the expected change ranges can span all columns: 0
// to 2 for the default three. The parent frees the model if a failed check leaves the test before
// its delete.
ComDataModel* headedModel(QObject* parent, int columns = 3)
{
    auto* model = new ComDataModel(parent);
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << QStringLiteral("h%1").arg(c);
    model->setHeaderList(headers, Qt::Horizontal);
    return model;
}

} // namespace

// Most tests follow one path: set headers and rules, add rows, call updateGrid(), then read the
// model through its roles. The delegates are tested on such a model as well, since they take their
// values from its indexes.
class TstComDataModel : public QObject
{
    Q_OBJECT
private slots:
    void refill_data();
    void refill();
    void append_data();
    void append();
    void rowCounterOutOfRange();
    void kinds_data();
    void kinds();
    void colours_data();
    void colours();
    void colourColumnsAndRules();
    void colourFollowsTheRowsText();
    void flagsHeadersAndEdits();
    void checkDelegatePaint_data();
    void checkDelegatePaint();
    void spinBoxDelegate();
};

void TstComDataModel::refill_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("fewer") << 10 << 4 << QStringList{"remove 4-9"};
    QTest::newRow("empty after rows") << 10 << 0 << QStringList{"remove 0-9"};
    // Growing from 10 to 12 announces rows 10 and 11 first, then all cells of rows 0 to 11, then a
    // layout change. The insertion must come first, because the data range already includes the
    // new rows.
    QTest::newRow("more") << 10 << 12 << QStringList{"insert 10-11", "data 0,0-11,2", "prelayout", "layout"};
    QTest::newRow("same") << 10 << 10 << QStringList{"data 0,0-9,2", "prelayout", "layout"};
    // Nothing shown before: the rows are new, and only their insertion is told.
    QTest::newRow("first fill") << 0 << 3 << QStringList{"insert 0-2"};
    QTest::newRow("empty stays empty") << 0 << 0 << QStringList{};
}

void TstComDataModel::refill()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QStringList, notices);
    ComDataModel* model = headedModel(this);
    // The tester follows the model's signals and fails the test when they break Qt's rules for
    // item models, for example when a row count changes unannounced. It is attached before the
    // first fill so that fill is covered as well.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fill(*model, before);
    NoticeLog log(model);
    // With tag 100 the second fill writes r100c0 where r0c0 stood, so a row left over from the
    // first fill cannot pass for a new one.
    fill(*model, after, 100);
    QCOMPARE(log.lines, notices);
    QCOMPARE(model->rowCount(), after);
    // The store holds exactly the new rows, overwritten in place.
    for (int r = 0; r < after; ++r)
        QCOMPARE(model->getData(r, 1), QStringLiteral("r%1c1").arg(r + 100));
    // The row just past the end reads as empty text, even when an earlier, longer fill had a row
    // there.
    QCOMPARE(model->getData(after, 0), QString());
    // An in-place edit announces its one cell.
    if (after > 0) {
        log.lines.clear();
        // The number 42 goes in through the index and is read back below as the text 42.
        QVERIFY(model->setData(model->index(after - 1, 2), 42));
        // Both %1 markers are filled by the single arg() call: with four rows the line is "data
        // 3,2-3,2".
        QCOMPARE(log.lines, QStringList{QStringLiteral("data %1,2-%1,2").arg(after - 1)});
        QCOMPARE(model->getData(after - 1, 2), QStringLiteral("42"));
    }
    delete model;
}

void TstComDataModel::append_data()
{
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("change");   // made before the rows are added
    QTest::addColumn<QStringList>("notices");
    // The notices for a full repaint: ten shown rows plus five added make rows 0 to 14, and three
    // columns make 0 to 2.
    const QStringList all{"data 0,0-14,2", "prelayout", "layout"};
    QTest::newRow("a page") << 5 << QString() << QStringList{"insert 10-14"};
    QTest::newRow("an empty page") << 0 << QString() << QStringList{};
    QTest::newRow("a shown row written") << 5 << "cell" << (QStringList{"insert 10-14"} + all);
    QTest::newRow("the last shown row rewritten") << 5 << "rewind" << (QStringList{"insert 10-14"} + all);
    QTest::newRow("headers") << 5 << "headers" << (QStringList{"insert 10-14"} + all);
    QTest::newRow("colours") << 5 << "colours" << (QStringList{"insert 10-14"} + all);
    // Changed headers force the full notice even when no row is added, here over the ten rows
    // already shown.
    QTest::newRow("headers, no rows") << 0 << "headers"
                                      << QStringList{"data 0,0-9,2", "prelayout", "layout"};
}

// Rows added after the shown ones are told as inserted, and the shown ones
// left alone, unless one of those or the columns changed meanwhile.
void TstComDataModel::append()
{
    QFETCH(int, added);
    QFETCH(QString, change);
    QFETCH(QStringList, notices);
    ComDataModel* model = headedModel(this);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fill(*model, 10);
    NoticeLog log(model);
    // Setting a cell by row and column sends no notice of its own: the expected list for this case
    // has no line for cell 3,1. The change is told by the next updateGrid().
    if (change == QLatin1String("cell"))
        model->setData(3, 1, QStringLiteral("x"));
    else if (change == QLatin1String("rewind"))
        model->m_rowCount = 9;
    else if (change == QLatin1String("headers"))
        model->setHeaderList({"a", "b", "c"}, Qt::Horizontal);
    else if (change == QLatin1String("colours"))
        model->setColorBase(1, Qt::red, Qt::black, Qt::green, true, {});
    // The counter is 10, or 9 after the rewind. The loop makes up the difference, six rows instead
    // of five in that case, so the model always ends with 10 + added rows.
    const int from = model->m_rowCount;
    for (int r = 0; r < added + 10 - from; ++r)
        model->addDeqeue(row(from + r + 100));
    model->updateGrid();
    QCOMPARE(log.lines, notices);
    QCOMPARE(model->rowCount(), 10 + added);
    // With five rows added the last one is row 14, written as 14 + 100, which is 109 + 5. With
    // none added row 9 still holds its first text.
    QCOMPARE(model->getData(10 + added - 1, 0), added > 0 ? QStringLiteral("r%1c0").arg(109 + added) : "r9c0");
    delete model;
}

void TstComDataModel::rowCounterOutOfRange()
{
    ComDataModel* model = headedModel(this);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fill(*model, 3);
    model->m_rowCount = 50;   // a page writing past the stored rows
    // The row count that views see is that of the last update, not the counter, which callers can
    // set to anything.
    QCOMPARE(model->rowCount(), 3);
    QVERIFY(!model->index(3, 0).isValid());
    QVERIFY(!model->setData(model->index(10, 0), QStringLiteral("x")));
    // A counter beyond the stored rows is cut back to them: 50 becomes 3, and no empty rows
    // appear.
    model->updateGrid();
    QCOMPARE(model->rowCount(), 3);
    model->m_rowCount = -5;   // and before them
    // From a negative counter writing starts at row 0. One row is written, so the update
    // afterwards drops the other two old ones.
    model->addDeqeue(row(7));
    model->updateGrid();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->getData(0, 0), QStringLiteral("r7c0"));
    delete model;
}

void TstComDataModel::kinds_data()
{
    // The number is cast to the column's data type. With -1 the test sets no types at all, and the
    // text must then come back unchanged.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("int from text") << 1 << "abc" << QVariant(0);
    QTest::newRow("int minus one") << 1 << "-1" << QVariant(-1);
    // QVariant's own conversion of text to bool would make abc true, so the expected false shows
    // that the model does not rely on it.
    QTest::newRow("bool from text") << 0 << "abc" << QVariant(false);
    QTest::newRow("bool from 2") << 0 << "2" << QVariant(true);
    QTest::newRow("double") << 2 << "12.50" << QVariant(12.5);
    QTest::newRow("double from text") << 2 << "n/a" << QVariant(0.0);
    // A text column keeps its leading zeros, which matters for codes made of digits.
    QTest::newRow("text") << 3 << "007" << QVariant(QStringLiteral("007"));
    QTest::newRow("no kind") << -1 << "1.0" << QVariant(QStringLiteral("1.0"));
}

void TstComDataModel::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    ComDataModel model;
    model.setHeaderList({"a", "b"}, Qt::Horizontal);
    if (kind >= 0)
        model.setDataType({Qtitan::StringDataType, Qtitan::modelDataType(kind)});
    model.addDeqeue({"x", text});
    model.updateGrid();
    const QVariant display = model.data(model.index(0, 1), Qt::DisplayRole);
    // The types are compared on their own because comparing two QVariants can convert one to the
    // other's type, and a text 12.5 might then pass for the number.
    QCOMPARE(display.userType(), value.userType());
    QCOMPARE(display, value);
    QCOMPARE(model.data(model.index(0, 1), Qt::EditRole), value);
    QCOMPARE(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
    // A short row reads its missing cells as empty text.
    model.addDeqeue({"only"});
    // The short row becomes row 1. Its second column has a header but no stored cell, and reading
    // it must not go past the end of the row.
    model.updateGrid();
    QCOMPARE(model.getData(1, 1), QString());
}

void TstComDataModel::colours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sign");
    QTest::newRow("negative") << "-3.2" << -1;
    QTest::newRow("zero") << "0.00" << 0;
    QTest::newRow("plus sign") << "+5" << 1;
    // The buy word is found inside a longer text, so the cell need not consist of it alone.
    QTest::newRow("buy text") << "证券买入" << 1;
    QTest::newRow("sell text") << "卖出" << -1;
    QTest::newRow("other text") << "撤单" << 0;
    QTest::newRow("missing cell") << "" << 0;
}

void TstComDataModel::colours()
{
    QFETCH(QString, text);
    QFETCH(int, sign);
    const QColor up("#FF2A48");
    const QColor down("#4A90E2");
    ComDataModel model;
    model.setHeaderList({"a", "b", "c"}, Qt::Horizontal);
    // Column 1 decides, and the empty rule leaves the choice to its text. The same colour is
    // passed in the first two places, so these rows do not show which of the two a positive value
    // takes.
    model.setColorBase(1, up, up, down, true, {});
    // An empty test text stands for a row that ends before the colour column, not for a cell
    // holding an empty text.
    model.addDeqeue(text.isEmpty() ? QStringList{"x"} : QStringList{"x", text, "y"});
    model.updateGrid();
    // For sign 0 the model returns an invalid value rather than some neutral colour, which leaves
    // the text colour to the view.
    const QVariant expected = sign > 0 ? QVariant(up) : sign < 0 ? QVariant(down) : QVariant();
    for (int c = 0; c < 3; ++c)
        QCOMPARE(model.data(model.index(0, c), Qt::ForegroundRole), expected);
}

void TstComDataModel::colourColumnsAndRules()
{
    const QColor up(Qt::red);
    const QColor down(Qt::blue);
    ComDataModel model;
    model.setHeaderList({"a", "b", "c"}, Qt::Horizontal);
    model.addDeqeue({"x", "已申购", "5"});
    model.addDeqeue({"x", "未申购", "5"});
    model.updateGrid();
    QVERIFY(!model.data(model.index(0, 0), Qt::ForegroundRole).isValid());   // no rule yet
    // Here a rule decides instead of the text: it gets the row and returns a sign, 1 for the first
    // row and 0 for the second. It refers to the model by reference, so the model must outlive it.
    model.setColorBase(1, up, up, down, false, [&model](int r) {
        return model.getData(r, 1) == QStringLiteral("已申购") ? 1 : 0;
    });
    QCOMPARE(model.data(model.index(0, 1), Qt::ForegroundRole), QVariant(up));
    QVERIFY(!model.data(model.index(1, 1), Qt::ForegroundRole).isValid());
    QVERIFY(!model.data(model.index(0, 0), Qt::ForegroundRole).isValid());   // only its own column
    // A second call clears the all-columns mode even when asked for it.
    model.setColorBase(2, up, up, down, true, {});
    QVERIFY(!model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
    QCOMPARE(model.data(model.index(0, 2), Qt::ForegroundRole), QVariant(up));   // rule of the lowest key
}

// A row's colour follows its colour column's text through every way the
// text changes: a cell written, a refill over the row, rows dropped and
// added again, and the colour column moved.
void TstComDataModel::colourFollowsTheRowsText()
{
    const QColor up("#FF2A48");
    const QColor down("#4A90E2");
    ComDataModel model;
    model.setHeaderList({"a", "b"}, Qt::Horizontal);
    model.setColorBase(1, up, up, down, true, {});
    // Reads the colour in column 0 while column 1 decides. The first row holds -1 and 5 and must
    // be up, so a model looking at the wrong column fails at once.
    auto colourOf = [&model](int row) { return model.data(model.index(row, 0), Qt::ForegroundRole); };
    model.addDeqeue({"-1", "5"});
    model.addDeqeue({"2", "-5"});
    model.updateGrid();
    QCOMPARE(colourOf(0), QVariant(up));
    QCOMPARE(colourOf(1), QVariant(down));
    model.setData(0, 1, QStringLiteral("-7"));
    QCOMPARE(colourOf(0), QVariant(down));
    // Zero has no sign, so the row must lose the colour it had, not keep the one from the text
    // before.
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("0")));
    QVERIFY(!colourOf(0).isValid());
    // One row is written over the old two. Row 0 had no colour and must now take that of the sell
    // text.
    model.m_rowCount = 0;
    model.addDeqeue({"x", "卖出"});
    model.updateGrid();
    QCOMPARE(colourOf(0), QVariant(down));
    // Three rows over one: row 1 comes back after being dropped. It was down with -5 and is now 3,
    // so a colour remembered from its earlier life would show here.
    model.m_rowCount = 0;
    model.addDeqeue({"x", "买入"});
    model.addDeqeue({"x", "3"});
    model.addDeqeue({"x", "-3"});
    model.updateGrid();
    QCOMPARE(colourOf(0), QVariant(up));
    QCOMPARE(colourOf(1), QVariant(up));
    QCOMPARE(colourOf(2), QVariant(down));
    ComDataModel other;
    other.setHeaderList({"a", "b"}, Qt::Horizontal);
    other.addDeqeue({"-1", "5"});
    other.updateGrid();
    // The colours are set after the rows were shown, with no updateGrid() in between, and must
    // still apply to them.
    other.setColorBase(1, up, up, down, true, {});
    QCOMPARE(other.data(other.index(0, 0), Qt::ForegroundRole), QVariant(up));
    // Moving the colour column from 1 to 0 changes the deciding text from 5 to -1, so the row
    // turns from up to down.
    other.setColorBase(0, up, up, down, true, {});
    QCOMPARE(other.data(other.index(0, 0), Qt::ForegroundRole), QVariant(down));
}

void TstComDataModel::flagsHeadersAndEdits()
{
    ComDataModel model;
    model.setHeaderList({"选择", "代码"}, Qt::Horizontal);
    model.setEditCols({1});
    model.addDeqeue({"1", "600000"});
    model.addDeqeue({"-1", "000001"});
    model.updateGrid();
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("选择"));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
    // There are two headers, so section 2 is just past the end and gives an invalid value.
    QVERIFY(!model.headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("代码"));
    // No text where a size, font or colour is asked: the header keeps its height.
    for (int role : {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::ForegroundRole), int(Qt::DecorationRole)})
        QVERIFY(!model.headerData(1, Qt::Horizontal, role).isValid());
    // The first column's number is handed out as check state without being limited to Qt's own
    // values: -1 stays -1. The other column has no check state, so views draw no box in it.
    QCOMPARE(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), -1);
    QVERIFY(!model.data(model.index(1, 1), Qt::CheckStateRole).isValid());
    // A bool is stored as the text true, not as 1, so code that reads the stored text has to
    // expect that form.
    QVERIFY(model.setData(model.index(0, 0), true));
    QCOMPARE(model.getData(0, 0), QStringLiteral("true"));
    // Writes to a row or column that does not exist are dropped without adding anything, and reads
    // from such places give empty text.
    model.setData(5, 0, QStringLiteral("ignored"));
    model.setData(0, 2, QStringLiteral("ignored"));
    QCOMPARE(model.getData(-1, 0), QString());
    QCOMPARE(model.getData(0, 2), QString());
}

void TstComDataModel::checkDelegatePaint_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("drawn");
    // A negative value means the row has no check box at all, unlike 0, which draws an unticked
    // one.
    QTest::newRow("negative") << "-1" << false;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("ticked") << "1" << true;
}

void TstComDataModel::checkDelegatePaint()
{
    QFETCH(QString, value);
    QFETCH(bool, drawn);
    ComDataModel model;
    model.setHeaderList({"选择"}, Qt::Horizontal);
    model.setDataType({Qtitan::IntDataType});
    model.addDeqeue({value});
    model.updateGrid();
    QStyleOptionViewItem option;
    // Odd sides give the rectangle an exact middle pixel, 30,15, from which the box position below
    // is worked out with whole-number halves.
    option.rect = QRect(0, 0, 61, 31);
    const QRect box = CheckDelegate::CheckBoxRect(option);
    QCOMPARE(box.x(), 30 - box.width() / 2);
    QCOMPARE(box.y(), 15 - box.height() / 2);

    QImage image(61, 31, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so both images are cleared before they are compared.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        CheckDelegate().paint(&painter, option, model.index(0, 0));
    }
    QImage blank(61, 31, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    QCOMPARE(image != blank, drawn);
    if (!drawn)
        return;
    // Everything drawn lies in the centred box, and ticked differs from not.
    for (int x = 0; x < 61; ++x)
        for (int y = 0; y < 31; ++y)
            if (!box.adjusted(-2, -2, 2, 2).contains(x, y))
                QCOMPARE(image.pixel(x, y), blank.pixel(x, y));
    ComDataModel other;
    other.setHeaderList({"选择"}, Qt::Horizontal);
    // The opposite value is painted from a model without data types, so the delegate gets a text
    // here and an int above, and has to draw from both.
    other.addDeqeue({value == QLatin1String("0") ? "1" : "0"});
    other.updateGrid();
    QImage flipped(61, 31, QImage::Format_ARGB32);
    flipped.fill(Qt::transparent);
    {
        QPainter painter(&flipped);
        CheckDelegate().paint(&painter, option, other.index(0, 0));
    }
    QVERIFY(flipped != image);
}

void TstComDataModel::spinBoxDelegate()
{
    ComDataModel model;
    model.setHeaderList({"数量"}, Qt::Horizontal);
    model.setDataType({Qtitan::IntDataType});
    model.addDeqeue({"300"});
    model.updateGrid();
    QWidget parent;
    SpinBoxDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(5, 6, 70, 20);
    QWidget* editor = delegate.createEditor(&parent, option, model.index(0, 0));
    auto* box = qobject_cast<QSpinBox*>(editor);
    // Stops the test if the editor is no spin box, since the lines below use the pointer.
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), &parent);
    QVERIFY(!box->hasFrame());
    delegate.setEditorData(box, model.index(0, 0));
    QCOMPARE(box->value(), 99);   // the spin box's own range stands: 0 to 99
    box->findChild<QLineEdit*>()->setText(QStringLiteral("42"));   // typed, not yet interpreted
    delegate.setModelData(box, &model, model.index(0, 0));
    QCOMPARE(model.getData(0, 0), QStringLiteral("42"));
    // The editor must fill the cell's rectangle exactly, including its offset of 5,6 within the
    // parent.
    delegate.updateEditorGeometry(box, option, model.index(0, 0));
    QCOMPARE(box->geometry(), option.rect);
}

// Widgets and painting need the full application object, unlike tests of plain rules.
QTEST_MAIN(TstComDataModel)
#include "tst_comdatamodel.moc"
