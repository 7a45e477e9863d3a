#include "CMessageBox.h"

#include "ui_CMessageBox.h"

#include <CSkin.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextCursor>

namespace {

const int kCaptionHeight = 30;
const int kExpandedHeight = 330;
const int kCollapsedHeight = 120;

} // namespace

CMessageBox::CMessageBox(QString title, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CMessageBox)
{
    ui->setupUi(this);
    ui->label->setTextFormat(Qt::PlainText);
    ui->label->setText(title);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    InitWidget();
    connect(ui->pushButton_close, &QPushButton::clicked, this, &CMessageBox::OnclickedCloseBtn);
    connect(ui->pushButton_close2, &QPushButton::clicked, this, &CMessageBox::OnclickedCloseBtn);
    connect(ui->pushButton_detail, &QPushButton::clicked, this, &CMessageBox::HideTextBrowser);
}

CMessageBox::~CMessageBox()
{
    delete ui;
}

void CMessageBox::InitWidget()
{
    ui->textBrowser->setReadOnly(true);
}

void CMessageBox::setType(int action)
{
    m_type = action;
}

void CMessageBox::SetTotalCounts(int total)
{
    m_total = total;
}

void CMessageBox::SetMessages(QString message)
{
    ++m_count;
    // Without a total there is no share to show; the bar keeps its value.
    // The bar is painted with the next frame, not at once as QProgressBar
    // does on every visible step: a burst of answers would add up.
    if (m_total > 0) {
        ui->progressBar->setUpdatesEnabled(false);
        ui->progressBar->setValue(m_count * 100 / m_total);
        ui->progressBar->setUpdatesEnabled(true);
    }
    ui->label_progress->setText(QString::number(m_count) + QLatin1Char('/') + QString::number(m_total)
                                + tr("笔"));
    appendPlainLine(tr("第%1笔：").arg(m_count) + message);
}

void CMessageBox::SetStopped(int sent, int total)
{
    const QString line = tr("账户已变更或已退出，已发送%1笔，其余%2笔未发送").arg(sent).arg(qMax(0, total - sent));
    appendPlainLine(line);
}

// The counter's answer texts are shown as text: a new paragraph, no markup,
// line breaks kept.
void CMessageBox::appendPlainLine(const QString& line)
{
    QTextCursor cursor(ui->textBrowser->document());
    cursor.movePosition(QTextCursor::End);
    if (!ui->textBrowser->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
}

void CMessageBox::OnclickedCloseBtn()
{
    // A receiver may run a prompt whose loop lets the host delete the page
    // and this box with it; then there is nothing left to close.
    QPointer<CMessageBox> self(this);
    emit signal_doSomeThing(m_type);
    if (self)
        close();
}

void CMessageBox::HideTextBrowser()
{
    const bool expand = ui->textBrowser->isHidden();
    ui->textBrowser->setVisible(expand);
    setFixedHeight(expand ? kExpandedHeight : kCollapsedHeight);
    ui->label_2->setText(expand ? tr("详细信息如下：") : tr("展开查看详情"));
}

void CMessageBox::mousePressEvent(QMouseEvent* event)
{
    m_windowPos = pos();
    m_pressPos = event->globalPos();
    m_dragOffset = m_pressPos - m_windowPos;
    QDialog::mousePressEvent(event);
}

// The box has no system frame: its caption strip drags it.
void CMessageBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton && m_dragOffset.y() < kCaptionHeight && m_dragOffset.x() != 0)
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void CMessageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    const bool modal = windowModality() != Qt::NonModal;
    PelnoraSkin::CSkin::Instance()->fillRect(painter, QRectF(0, 0, width(), kCaptionHeight),
                                             modal ? QStringLiteral("PopupCaption")
                                                   : QStringLiteral("FrameCaption"));
}
