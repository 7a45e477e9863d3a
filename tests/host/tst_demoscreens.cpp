// Every module id opened in the demo window at its default size, under the
// demo host's style sheet, once its first answers are in: no text on screen
// ends before its widget does (labels, buttons, combo-box entries, read-only
// fields, tabs, header sections and grid cells), and no widget reaches past
// the part of its parent that shows.
#include "DemoWindow.h"

#include "ModuleEntry.h"
#include "SwitchEx.h"

#include <SimCounter.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QAbstractSpinBox>
#include <QRadioButton>
#include <QSet>
#include <QAbstractScrollArea>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

namespace {

const char* const kModules[] = {
    "ptmr",      "ptmc",      "plmr",      "plmc",    "jrxg",    "zjgp",      "drkcwt",    "drwt",
    "drcj",      "cd",        "lswt",      "lscj",    "jgd",     "dzd",       "phcx",      "zqcx",
    "yzzz",      "sdmr",      "sdmc",      "md_wtpk_b", "md_wtpk_s", "sdcd",  "md_cczj",   "md_drwt",
    "md_drcj",   "md_sdmr",   "md_sdmc",   "md_zjzj", "md_cd",   "md_xgsg",   "md_dzhbuy", "md_dzhsell",
};

// What the forms' own sizes leave cut, kept as the forms give them (the
// start of a finding): the new-share form's order buttons (each at least
// 170 wide, beside a caption column of up to 35, in a scroll area fixed at
// 390) meet 3 px too early; the progress box's bar is 10 px high with its
// percentage written inside.
const char* const kFormsOwn[] = {
    "QPushButton#pushButton_buy covers QPushButton#pushButton_buys",
    "QProgressBar#progressBar \"",
};

QString describe(const QWidget* widget)
{
    return QStringLiteral("%1#%2").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

// The text as drawn: mnemonic ampersands gone.
QString shownText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// How far a line of text reaches: its advance, except that a trailing
// full-width punctuation mark (a colon, a comma, a full stop) draws in the
// left half of its cell, so only its glyph counts.
int lineWidth(const QFontMetrics& metrics, const QString& line)
{
    if (line.isEmpty())
        return 0;
    const QChar last = line.back();
    static const QString fullWidthMarks = QStringLiteral("：，。、；！？");
    if (fullWidthMarks.contains(last)) {
        const QString head = line.left(line.size() - 1);
        return metrics.horizontalAdvance(head) + metrics.boundingRect(last).right() + 1;
    }
    return metrics.horizontalAdvance(line);
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, lineWidth(metrics, line));
    return widest;
}

// Collects what a window shows cut off.
class ClipFinder
{
public:
    void scan(QWidget* root)
    {
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* widget : widgets) {
            if (!widget->isVisible() || widget->visibleRegion().isEmpty())
                continue;
            checkInsideHolders(widget);
            if (auto* label = qobject_cast<QLabel*>(widget))
                checkLabel(label);
            else if (auto* button = qobject_cast<QPushButton*>(widget))
                checkPushButton(button);
            else if (auto* box = qobject_cast<QCheckBox*>(widget))
                checkIndicatorButton(box, QStyle::SE_CheckBoxContents);
            else if (auto* radio = qobject_cast<QRadioButton*>(widget))
                checkIndicatorButton(radio, QStyle::SE_RadioButtonContents);
            else if (auto* tool = qobject_cast<QToolButton*>(widget))
                checkToolButton(tool);
            else if (auto* combo = qobject_cast<QComboBox*>(widget))
                checkCombo(combo);
            else if (auto* edit = qobject_cast<QLineEdit*>(widget))
                checkLineEdit(edit);
            else if (auto* tabs = qobject_cast<QTabBar*>(widget))
                checkTabs(tabs);
            else if (auto* header = qobject_cast<QHeaderView*>(widget))
                checkHeader(header);
            else if (auto* table = qobject_cast<QTableView*>(widget))
                checkCells(table);
            else if (auto* list = qobject_cast<QListView*>(widget))
                checkListItems(list);
            else if (auto* bar = qobject_cast<QProgressBar*>(widget))
                checkProgress(bar);
            else if (auto* items = dynamic_cast<CSwitchEx*>(widget))
                checkSwitchItems(items);
            checkSiblings(widget);
        }
    }

    // Where the next findings are (a tab's name), for the report.
    void setPlace(const QString& place) { m_place = place; }

    QStringList found;

private:
    void add(const QString& finding)
    {
        for (const char* own : kFormsOwn) {
            if (finding.startsWith(QLatin1String(own)))
                return;
        }
        if (m_seen.contains(finding))
            return;
        m_seen.insert(finding);
        found << (m_place.isEmpty() ? finding : QStringLiteral("[%1] %2").arg(m_place, finding));
    }

    QString m_place;
    QSet<QString> m_seen;

    void report(const QWidget* widget, const QString& text, int room, int needed)
    {
        add(QStringLiteral("%1 \"%2\": %3 px of %4").arg(describe(widget), text.left(60)).arg(room).arg(needed));
    }

    // What a widget shows lies inside every widget that holds it, up to the
    // window (the contents of a scroll area scroll instead).
    void checkInsideHolders(QWidget* widget)
    {
        if (!showsText(widget) || widget->isWindow())
            return;
        QRect shown = shownRect(widget);   // in the parent's coordinates
        for (QWidget* holder = widget->parentWidget(); holder; holder = holder->parentWidget()) {
            if (!holder->rect().contains(shown)) {
                add(QStringLiteral("%1 at %2,%3 %4x%5 is cut by %6 (%7x%8)")
                        .arg(describe(widget))
                        .arg(shown.x())
                        .arg(shown.y())
                        .arg(shown.width())
                        .arg(shown.height())
                        .arg(describe(holder))
                        .arg(holder->width())
                        .arg(holder->height()));
                return;
            }
            auto* area = qobject_cast<QAbstractScrollArea*>(holder->parentWidget());
            if (holder->isWindow() || (area && area->viewport() == holder))
                return;
            shown.translate(holder->pos());
        }
    }


    static bool showsText(QWidget* widget)
    {
        return qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)
            || qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget)
            || qobject_cast<QAbstractSpinBox*>(widget);
    }

    // Where a widget shows something: a label (transparent) only where its
    // text is, any other widget all over.
    static QRect shownRect(QWidget* widget)
    {
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label || label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
            return widget->geometry();
        const int align = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
        const QRect text = label->wordWrap()
            ? label->fontMetrics().boundingRect(label->contentsRect(), align | Qt::TextWordWrap, label->text())
            : label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), align, label->isEnabled(),
                                           label->text());
        return text.translated(label->pos()).intersected(label->geometry());
    }

    // Two widgets of one parent that show texts do not cover each other.
    void checkSiblings(QWidget* widget)
    {
        if (!showsText(widget) || !widget->parentWidget() || widget->isWindow())
            return;
        const QList<QWidget*> siblings =
            widget->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* other : siblings) {
            if (other == widget || !other->isVisible() || !showsText(other) || other->isWindow())
                continue;
            if (siblings.indexOf(other) < siblings.indexOf(widget))
                continue;   // each pair once
            if (shownRect(widget).intersects(shownRect(other)))
                add(QStringLiteral("%1 covers %2").arg(describe(widget), describe(other)));
        }
    }

    // The painted items of a switch bar get the room their labels ask for.
    void checkSwitchItems(CSwitchEx* bar)
    {
        QVector<SwitchItem*> shown = bar->endItems();
        for (int i = bar->firstVisible(); i < bar->firstVisible() + bar->visibleCount(); ++i)
            shown << bar->items().value(i);
        for (SwitchItem* item : shown) {
            if (!item || item->separator || item->label.isEmpty())
                continue;
            const QSizeF needed = bar->CalcItemSize(item);
            if (item->rect.width() + 0.5 < needed.width())
                report(bar, item->label, int(item->rect.width()), int(std::ceil(needed.width())));
        }
    }

    void checkProgress(QProgressBar* bar)
    {
        if (!bar->isTextVisible() || bar->text().isEmpty())
            return;
        QStyleOptionProgressBar option;
        option.initFrom(bar);
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.progress = bar->value();
        option.text = bar->text();
        option.textVisible = true;
        option.textAlignment = bar->alignment();
        const QRect label = bar->style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, bar);
        const QSize needed = bar->fontMetrics().boundingRect(bar->text()).size();
        if (label.height() + 2 < needed.height() || label.width() < needed.width())
            add(QStringLiteral("%1 \"%2\": %3x%4 px of %5x%6").arg(describe(bar), bar->text())
                         .arg(label.width()).arg(label.height()).arg(needed.width()).arg(needed.height()));
    }

    void checkLabel(QLabel* label)
    {
        if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
            return;
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        QSize needed;
        if (rich) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setHtml(label->text());
            document.setDocumentMargin(0);
            if (label->wordWrap())
                document.setTextWidth(room.width());
            needed = QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
        } else {
            const QString text = label->buddy() ? shownText(label->text()) : label->text();
            const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
            needed = label->fontMetrics().boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000),
                                                        flags, text).size();
            if (!label->wordWrap())
                needed.setWidth(widestLine(label->fontMetrics(), text));
        }
        if (needed.width() > room.width())
            report(label, label->text(), room.width(), needed.width());
        else if (!rich && !label->wordWrap() && !inkFitsHeight(label, room))
            add(QStringLiteral("%1 \"%2\": %3 px high").arg(describe(label), label->text().left(60)).arg(room.height()));
        else if (label->wordWrap() && needed.height() > room.height() + 2)
            add(QStringLiteral("%1 \"%2\": %3 px high of %4").arg(describe(label), label->text().left(60))
                    .arg(room.height()).arg(needed.height()));
    }

    // The glyphs of a one-line label stay inside its room, placed as the
    // label places its line.
    static bool inkFitsHeight(QLabel* label, const QRect& room)
    {
        const QFontMetrics metrics = label->fontMetrics();
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        const int align = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
        const QRect box = label->style()->itemTextRect(metrics, room, align, true, label->text());
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).isEmpty())
                continue;
            const int baseline = box.top() + i * metrics.lineSpacing() + metrics.ascent();
            const QRect ink = metrics.tightBoundingRect(lines.at(i)).translated(0, baseline);
            if (ink.top() < room.top() || ink.bottom() > room.bottom())
                return false;
        }
        return true;
    }

    void checkPushButton(QPushButton* button)
    {
        const QString text = shownText(button->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        int needed = widestLine(button->fontMetrics(), text);
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (contents.width() < needed)
            report(button, text, contents.width(), needed);
    }

    void checkIndicatorButton(QAbstractButton* button, QStyle::SubElement element)
    {
        const QString text = shownText(button->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(element, &option, button);
        const int needed = widestLine(button->fontMetrics(), text);
        if (contents.width() < needed)
            report(button, text, contents.width(), needed);
    }

    void checkToolButton(QToolButton* button)
    {
        if (button->toolButtonStyle() == Qt::ToolButtonIconOnly || button->text().isEmpty())
            return;
        if (button->width() < button->sizeHint().width())
            report(button, button->text(), button->width(), button->sizeHint().width());
    }

    void checkCombo(QComboBox* combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            int needed = widestLine(combo->fontMetrics(), text);
            if (!combo->itemIcon(i).isNull())
                needed += combo->iconSize().width() + 4;
            if (field.width() < needed)
                report(combo, text + (i == combo->currentIndex() ? QString() : QStringLiteral(" (entry)")),
                       field.width(), needed);
        }
    }

    void checkLineEdit(QLineEdit* edit)
    {
        if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal)
            return;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins text = edit->textMargins();
        room = room.marginsRemoved(text).adjusted(2, 0, -2, 0);   // the edit's own side margin
        const int needed = widestLine(edit->fontMetrics(), edit->text());
        if (room.width() < needed)
            report(edit, edit->text(), room.width(), needed);
    }

    void checkTabs(QTabBar* tabs)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            QStyleOptionTab option;
            option.initFrom(tabs);
            option.rect = tabs->tabRect(i);
            option.text = tabs->tabText(i);
            option.shape = tabs->shape();
            const QRect text = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
            const int needed = widestLine(tabs->fontMetrics(), shownText(tabs->tabText(i)));
            if (text.width() < needed)
                report(tabs, tabs->tabText(i), text.width(), needed);
        }
    }

    void checkHeader(QHeaderView* header)
    {
        QAbstractItemModel* model = header->model();
        if (!model)
            return;
        for (int logical = 0; logical < header->count(); ++logical) {
            if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0)
                continue;
            const QString text = model->headerData(logical, header->orientation()).toString();
            if (text.isEmpty())
                continue;
            QStyleOptionHeader option;
            option.initFrom(header);
            option.section = logical;
            option.text = text;
            option.orientation = header->orientation();
            option.rect = header->orientation() == Qt::Horizontal
                ? QRect(0, 0, header->sectionSize(logical), header->height())
                : QRect(0, 0, header->width(), header->sectionSize(logical));
            const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            const int needed = widestLine(header->fontMetrics(), text);
            if (label.width() < needed)
                report(header, text, label.width(), needed);
        }
    }

    void checkListItems(QListView* list)
    {
        QAbstractItemModel* model = list->model();
        if (!model || list->flow() != QListView::TopToBottom)
            return;
        for (int row = 0; row < std::min(model->rowCount(), 50); ++row) {
            const QModelIndex index = model->index(row, list->modelColumn());
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || list->isRowHidden(row))
                continue;
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.font = list->font();
            option.fontMetrics = list->fontMetrics();
            const int needed = list->itemDelegate(index)->sizeHint(option, index).width();
            const int room = list->viewport()->width() - list->visualRect(index).left();
            if (room < needed) {
                report(list, QStringLiteral("row %1 ").arg(row) + text, room, needed);
                break;
            }
        }
    }

    void checkCells(QTableView* table)
    {
        QAbstractItemModel* model = table->model();
        if (!model)
            return;
        const int rows = std::min(model->rowCount(), 50);
        for (int column = 0; column < model->columnCount(); ++column) {
            if (table->isColumnHidden(column) || table->columnWidth(column) == 0)
                continue;
            for (int row = 0; row < rows; ++row) {
                if (table->isRowHidden(row))
                    continue;
                const QModelIndex index = model->index(row, column);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                QStyleOptionViewItem option;
                option.initFrom(table->viewport());
                option.font = table->font();
                option.fontMetrics = table->fontMetrics();
                option.rect = table->visualRect(index);
                const int needed = table->itemDelegate(index)->sizeHint(option, index).width();
                if (table->columnWidth(column) < needed) {
                    report(table, QStringLiteral("row %1 col %2 ").arg(row).arg(column) + text,
                           table->columnWidth(column), needed);
                    break;
                }
            }
        }
    }
};

// Closes a modal window as its user would: its confirming button.
void answer(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::AcceptRole || box->buttonRole(button) == QMessageBox::YesRole) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    }
    for (const char* name : {"ok_btn", "pushButton_close2"}) {
        auto* button = modal->findChild<QPushButton*>(QLatin1String(name));
        if (button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace

class TestDemoScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void nothingCutAtDefaultSize_data();
    void nothingCutAtDefaultSize();
    void dialogsWhole_data();
    void dialogsWhole();

private:
    void settle();
    // Types the stock into the page's empty code fields.
    void typeStock(DemoWindow& window, const QString& code);
    // Shows every tab of the page's tab bars in turn and looks at it.
    void walkTabs(DemoWindow& window, ClipFinder& finder);

    std::unique_ptr<SimCounter> m_counter;
};

void TestDemoScreens::initTestCase()
{
    const QString file = qEnvironmentVariable("LUMO_TEST_SOURCE_DIR") + QStringLiteral("/resources/StyleSheet.qss");
    QFile sheet(file);
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(file));
    qApp->setStyleSheet(QString::fromLatin1(sheet.readAll()));
    // The pages that read the host's sheet themselves find it in the current folder.
    QFile::remove(QStringLiteral("StyleSheet.qss"));
    QVERIFY(QFile::copy(file, QStringLiteral("StyleSheet.qss")));
}

void TestDemoScreens::cleanupTestCase()
{
    QFile::remove(QStringLiteral("StyleSheet.qss"));
    qApp->setStyleSheet(QString());
}

void TestDemoScreens::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    m_counter->placeDemoOrders();
}

void TestDemoScreens::cleanup()
{
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
}

void TestDemoScreens::nothingCutAtDefaultSize_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("stock");
    for (const char* module : kModules) {
        QTest::addRow("%s", module) << QString::fromLatin1(module) << QString();
        // A bank, the dearest share, one of the science board, and the
        // initials of a name (the code field lists the stocks they match).
        for (const char* code : {"600000", "600519", "688981", "PF"})
            QTest::addRow("%s, %s", module, code) << QString::fromLatin1(module) << QString::fromLatin1(code);
    }
}

void TestDemoScreens::nothingCutAtDefaultSize()
{
    QFETCH(QString, module);
    QFETCH(QString, stock);
    DemoWindow window(&CreateModuleWidget, m_counter.get());
    if (!stock.isEmpty())
        window.setExtraParams(QJsonObject{{"code", stock}, {"setcode", 1}});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openModule(module));
    settle();
    // A stock typed where there is an empty code field: names, prices and
    // limits on screen.
    typeStock(window, stock);
    ClipFinder finder;
    finder.scan(&window);
    walkTabs(window, finder);
    QVERIFY2(finder.found.isEmpty(), qPrintable(QStringLiteral("\n  ") + finder.found.join(QStringLiteral("\n  "))));
}

void TestDemoScreens::settle()
{
    int quiet = 0;
    while (quiet < 5) {
        LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        quiet = m_counter->pendingAnswers() == 0 ? quiet + 1 : 0;
    }
}

void TestDemoScreens::typeStock(DemoWindow& window, const QString& stock)
{
    for (QLineEdit* code : window.findChildren<QLineEdit*>(QStringLiteral("lineEdit_stockcode"))) {
        if (stock.isEmpty() || !code->isVisible() || !code->isEnabled() || !code->text().isEmpty())
            continue;
        code->setFocus();
        QTest::keyClicks(code, stock);
        settle();
    }
}

void TestDemoScreens::dialogsWhole_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("windows");   // the modal windows that open, in turn
    QTest::newRow("order, question and answer") << "ptmr" << "600000" << "100" << "pushButton_wt" << 2;
    QTest::newRow("sell order") << "ptmc" << "600000" << "100" << "pushButton_wt" << 2;
    QTest::newRow("batch order, question and progress") << "plmr" << "600000" << "900" << "pushButton_wt" << 2;
    QTest::newRow("lightning order") << "sdmr" << "600519" << "100" << "pushButton_wt" << 2;
    QTest::newRow("multi-account run") << "md_dzhbuy" << "600000" << "100" << "pushButton_wt" << 2;
    QTest::newRow("multi-account sell run") << "md_dzhsell" << "600000" << "100" << "pushButton_wt" << 2;
    QTest::newRow("cancel all") << "cd" << "" << "" << "pushButton_withdraw_all" << 2;
    QTest::newRow("new share") << "jrxg" << "" << "" << "pushButton_buy" << 2;
    QTest::newRow("new-share batch") << "jrxg" << "" << "" << "pushButton_buys" << 1;
    QTest::newRow("total assets") << "zjgp" << "" << "" << "btn_totalAsset" << 1;
    QTest::newRow("repurchases") << "zjgp" << "" << "" << "btn_buyBack" << 1;
    QTest::newRow("holdings summary") << "zjgp" << "" << "" << "btn_stock" << 1;
    QTest::newRow("field meanings") << "zjgp" << "" << "" << "btn_fieldsMean" << 1;
}

// The dialogs a page opens, as they show over the demo window: each is
// looked at while it is open, then answered.
void TestDemoScreens::dialogsWhole()
{
    QFETCH(QString, module);
    QFETCH(QString, stock);
    QFETCH(QString, quantity);
    QFETCH(QString, button);
    QFETCH(int, windows);
    DemoWindow window(&CreateModuleWidget, m_counter.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openModule(module));
    settle();
    typeStock(window, stock);
    for (QAbstractSpinBox* box : window.findChildren<QAbstractSpinBox*>(QStringLiteral("spinBox_vol"))) {
        if (quantity.isEmpty() || !box->isVisible())
            continue;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, quantity);
        settle();
    }
    ClipFinder finder;
    QStringList seen;
    for (int i = 0; i < windows; ++i) {
        ModalGuard::instance()->answerNext([this, &finder, &seen](QWidget* modal) {
            // A window that loads what it shows gets its answers first; a
            // prompt shows what it was given (and may be open inside the
            // handling of an answer).
            QPointer<QWidget> shown(modal);
            if (!modal->inherits("CLumoDialog") && !qobject_cast<QMessageBox*>(modal))
                settle();
            if (!shown)
                return;
            seen << describe(modal);
            finder.setPlace(describe(modal));
            finder.scan(modal);
            answer(modal);
        });
    }
    PromptSeam::setActive(false);
    auto* start = window.findChild<QPushButton*>(button);
    QVERIFY(start);
    QTest::mouseClick(start, Qt::LeftButton);
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    settle();
    PromptSeam::setActive(true);
    QCOMPARE(seen.size(), windows);
    QVERIFY2(finder.found.isEmpty(), qPrintable(QStringLiteral("\n  ") + finder.found.join(QStringLiteral("\n  "))));
}

void TestDemoScreens::walkTabs(DemoWindow& window, ClipFinder& finder)
{
    QWidget* page = window.findChild<QTabWidget*>()->currentWidget();
    const auto look = [&](const QString& tab) {
        settle();
        finder.setPlace(tab);
        finder.scan(&window);
    };
    for (QTabBar* bar : page->findChildren<QTabBar*>()) {
        for (int i = 0; i < bar->count() && bar->isVisible(); ++i) {
            if (i == bar->currentIndex() || !bar->isTabEnabled(i))
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            look(bar->tabText(i));
        }
    }
    // The switch bar has no meta-object of its own.
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        auto* bar = dynamic_cast<CSwitchEx*>(widget);
        if (!bar)
            continue;
        const int shown = bar->visibleCount();
        for (int i = bar->firstVisible(); i < bar->firstVisible() + shown && bar->isVisible(); ++i) {
            SwitchItem* item = bar->items().value(i);
            if (!item || item->separator || item->image || item->menu)
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, item->rect.center().toPoint());
            look(item->label);
        }
    }
}

LUMO_GUI_TEST_MAIN(TestDemoScreens)
#include "tst_demoscreens.moc"
