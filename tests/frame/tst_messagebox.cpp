// The batch progress box: counts, bar and result lines as answers arrive,
// its two close buttons, Escape, the details toggle and dragging.
#include "CMessageBox.h"

#include <LumoTestKit.h>

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

namespace {

// Objects scheduled with deleteLater() stay alive until their DeferredDelete event is delivered.
// This delivers those events at once, without an event loop, so a test can check m_box for null
// right after a close.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Delivers one mouse event synchronously, without the window system. The point is in widget
// coordinates, and its global position is worked out at the moment of the call, so the same local
// point maps elsewhere once the box has moved. A move names no button of its own; a held button
// shows only in the buttons argument.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void counts_data();
    void counts();
    void closeButtons_data();
    void closeButtons();
    void escapeClosesSilently();
    void detailsToggle();
    void drag_data();
    void drag();
    void outsideTextsShownAsText();
    void receiverDeletesTheBox();

private:
    CMessageBox* newBox();
    // Becomes null by itself when the box is destroyed, which is how the tests observe the
    // deletion.
    QPointer<CMessageBox> m_box;
};

// The box has no parent and is created on the heap, because closing it is expected to delete it.
// Callers may use the returned pointer only until then and check m_box afterwards.
CMessageBox* TestMessageBox::newBox()
{
    m_box = new CMessageBox(QStringLiteral("批量委托"));
    m_box->show();
    // A timeout here only warns and the test carries on.
    if (!QTest::qWaitForWindowExposed(m_box))
        qWarning("the progress box was not exposed");
    return m_box;
}

// Qt Test runs this after each data row, also when a check failed halfway. A box still open is
// closed here, and every test thereby also checks that closing leads to destruction.
void TestMessageBox::cleanup()
{
    if (m_box)
        m_box->close();
    flushDeletes();
    QVERIFY(!m_box);
}

void TestMessageBox::counts_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("bar");

    QTest::newRow("four of four") << 4 << QStringList{"1/4笔", "2/4笔", "3/4笔", "4/4笔"}
                                  << QList<int>{25, 50, 75, 100};
    // The percentage is truncated: the second of three answers gives 200 / 3 = 66, not 67.
    QTest::newRow("integer division") << 3 << QStringList{"1/3笔", "2/3笔"} << QList<int>{33, 66};
    // The bar's range ends at 100: beyond the total it keeps its value.
    QTest::newRow("more answers than expected")
        << 2 << QStringList{"1/2笔", "2/2笔", "3/2笔"} << QList<int>{50, 100, 100};
    // With a total of 0 the label still counts the answer, but the bar has to stay at 0 and
    // nothing may be divided by the total.
    QTest::newRow("no total") << 0 << QStringList{"1/0笔"} << QList<int>{0};
}

void TestMessageBox::counts()
{
    QFETCH(int, total);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, bar);

    CMessageBox* box = newBox();
    box->SetTotalCounts(total);
    auto* count = box->findChild<QLabel*>(QStringLiteral("label_progress"));
    auto* progress = box->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    auto* list = box->findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
    // Setting the total alone shows no count yet; the dash stays until the first answer.
    QCOMPARE(count->text(), QStringLiteral("-"));

    QStringList lines;
    for (int i = 0; i < labels.size(); ++i) {
        // The number differs per answer, so a repeated or swapped line would be noticed: the first
        // line reads 第1笔：委托成功，委托序号:100.
        const QString answer = QStringLiteral("委托成功，委托序号:%1").arg(100 + i);
        box->SetMessages(answer);
        QCOMPARE(count->text(), labels[i]);
        QCOMPARE(progress->value(), bar[i]);
        lines << QStringLiteral("第%1笔：").arg(i + 1) + answer;
    }
    QCOMPARE(list->toPlainText(), lines.join(QLatin1Char('\n')));
    QVERIFY(list->isReadOnly());
}

void TestMessageBox::closeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("typeSet");
    QTest::addColumn<int>("action");

    // Rows without a type expect code 0, the value a new box must start with.
    QTest::newRow("small close, no type") << "pushButton_close" << false << 0;
    QTest::newRow("small close, type 1") << "pushButton_close" << true << 1;
    QTest::newRow("确定, type 1") << "pushButton_close2" << true << 1;
    QTest::newRow("确定, no type") << "pushButton_close2" << false << 0;
}

void TestMessageBox::closeButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, typeSet);
    QFETCH(int, action);

    CMessageBox* box = newBox();
    if (typeSet)
        box->setType(action);
    QList<int> emitted;
    // A receiver that stays alive while the box is destroyed sees exactly one emission.
    connect(box, &CMessageBox::signal_doSomeThing, this, [&emitted](int code) { emitted << code; });
    box->findChild<QPushButton*>(button)->click();
    QCOMPARE(emitted, QList<int>{action});
    QVERIFY(!box->isVisible());
    // The click only hides the box at first; the object goes when the deferred delete is
    // delivered.
    flushDeletes();
    QVERIFY(!m_box);
}

void TestMessageBox::escapeClosesSilently()
{
    CMessageBox* box = newBox();
    // The type is set as for a button close, yet Escape must emit nothing. It still has to destroy
    // the box.
    box->setType(1);
    QSignalSpy spy(box, &CMessageBox::signal_doSomeThing);
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!box->isVisible());
    QCOMPARE(spy.count(), 0);
    flushDeletes();
    QVERIFY(!m_box);
}

void TestMessageBox::detailsToggle()
{
    CMessageBox* box = newBox();
    auto* toggle = box->findChild<QPushButton*>(QStringLiteral("pushButton_detail"));
    auto* list = box->findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
    auto* details = box->findChild<QLabel*>(QStringLiteral("label_2"));
    QCOMPARE(details->text(), QStringLiteral("详细信息如下："));

    toggle->click();
    QVERIFY(list->isHidden());
    // Collapsing changes the window height as well as the list: 120 folded, 330 unfolded.
    // isHidden() reads the list's own hide flag.
    QCOMPARE(box->height(), 120);
    QCOMPARE(details->text(), QStringLiteral("展开查看详情"));

    toggle->click();
    QVERIFY(!list->isHidden());
    QCOMPARE(box->height(), 330);
    QCOMPARE(details->text(), QStringLiteral("详细信息如下："));
}

void TestMessageBox::drag_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("moves");

    QTest::newRow("caption strip") << QPoint(100, 10) << true;
    // Rows 0 to 29 of the box start a drag; row 30 is the first that does not.
    QTest::newRow("last caption row") << QPoint(100, 29) << true;
    QTest::newRow("below the strip") << QPoint(100, 30) << false;
}

void TestMessageBox::drag()
{
    QFETCH(QPoint, press);
    QFETCH(bool, moves);

    CMessageBox* box = newBox();
    box->move(200, 200);
    // The window system may apply a move later, so the start position is awaited before it serves
    // as the reference.
    QTRY_COMPARE(box->frameGeometry().topLeft(), QPoint(200, 200));
    const QPoint start = box->pos();
    sendMouse(box, QEvent::MouseButtonPress, press, Qt::LeftButton);
    // The pointer travels by (40, 25) while the button is held, so a box at (200, 200) has to end
    // at (240, 225).
    sendMouse(box, QEvent::MouseMove, press + QPoint(40, 25), Qt::LeftButton);
    QCOMPARE(box->pos(), moves ? start + QPoint(40, 25) : start);
    sendMouse(box, QEvent::MouseButtonRelease, press + QPoint(40, 25), Qt::NoButton);

    // Without a held button nothing follows the pointer.
    const QPoint after = box->pos();
    sendMouse(box, QEvent::MouseMove, press + QPoint(80, 60), Qt::NoButton);
    QCOMPARE(box->pos(), after);
}

// Answer texts and the title come from the counter: shown as they stand.
void TestMessageBox::outsideTextsShownAsText()
{
    const QString tagged = QStringLiteral("<b>x</b><img src=\"file:///etc/hostname\">\n第二行");
    // Created directly because the title differs from that of newBox(), but still kept in m_box so
    // that cleanup() closes it.
    m_box = new CMessageBox(tagged);
    m_box->show();
    m_box->SetTotalCounts(2);
    m_box->SetMessages(tagged);
    m_box->SetMessages(QStringLiteral("<i>y</i>"));
    auto* title = m_box->findChild<QLabel*>(QStringLiteral("label"));
    QCOMPARE(title->text(), tagged);
    QCOMPARE(title->textFormat(), Qt::PlainText);
    auto* list = m_box->findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
    QCOMPARE(list->toPlainText(), QStringLiteral("第1笔：") + tagged + QStringLiteral("\n第2笔：<i>y</i>"));
    // The line break inside the first answer makes two blocks and the second answer adds one,
    // hence 3.
    QCOMPARE(list->document()->blockCount(), 3);
    // Text taken literally is exported with its angle bracket escaped, so a real img tag would
    // appear only if the answer had been parsed as markup.
    QVERIFY(!list->document()->toHtml().contains(QLatin1String("<img")));
}

// The close signal's receiver may delete the box (its page goes while a
// prompt runs); the box then does not close itself afterwards.
void TestMessageBox::receiverDeletesTheBox()
{
    CMessageBox* box = newBox();
    int calls = 0;
    // The box is deleted inside its own signal, while the button's click() is still running.
    // Neither pointer may be used after that.
    connect(box, &CMessageBox::signal_doSomeThing, this, [&calls, box](int) {
        ++calls;
        delete box;
    });
    box->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QCOMPARE(calls, 1);
    // Null without flushDeletes(), since the receiver deleted the box directly.
    QVERIFY(!m_box);
}

LUMO_GUI_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
