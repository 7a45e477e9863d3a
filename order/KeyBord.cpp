#include "KeyBord.h"

#include "ui_KeyBord.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

KeyBord::KeyBord(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::KeyBord)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    ui->lineEdit->setEchoMode(QLineEdit::Password);
    // The keys are for the mouse and never hold the keyboard focus: a
    // focused key would take Return as a press of itself (adding its digit
    // again) instead of letting it reach the keypad as OK.
    for (QPushButton* key : findChildren<QPushButton*>())
        key->setFocusPolicy(Qt::NoFocus);
    Init();
    InitConnect();
}

KeyBord::~KeyBord()
{
    WipeEntry();
}

QPushButton* KeyBord::digitKey(int index) const
{
    QPushButton* const keys[] = {ui->pushButton,   ui->pushButton_2, ui->pushButton_3, ui->pushButton_4,
                                 ui->pushButton_5, ui->pushButton_6, ui->pushButton_7, ui->pushButton_8,
                                 ui->pushButton_9, ui->pushButton_10};
    return index >= 0 && index < 10 ? keys[index] : nullptr;
}

// One shuffle of the ten digits from the system's random source: every
// order is equally likely and the draw takes no time.
void KeyBord::Init()
{
    m_digits.resize(10);
    std::iota(m_digits.begin(), m_digits.end(), 0);
    std::shuffle(m_digits.begin(), m_digits.end(), *QRandomGenerator::system());
    for (int i = 0; i < 10; ++i)
        digitKey(i)->setText(QString::number(m_digits.at(i)));
}

void KeyBord::InitConnect()
{
    for (int i = 0; i < 10; ++i)
        connect(digitKey(i), &QPushButton::clicked, this, [this, i]() { InsertDigit(i); });
    connect(ui->pushButton_11, &QPushButton::clicked, this, [this]() { ClearText(); });
    connect(ui->pushButton_12, &QPushButton::clicked, this, [this]() { BackspaceText(); });
    connect(ui->pushButton_close, &QPushButton::clicked, this, [this]() { CloseThis(); });
    connect(ui->pushButton_13, &QPushButton::clicked, this, [this]() { CloseThis(); });
    connect(ui->pushButton_14, &QPushButton::clicked, this, [this]() { SaveText(); });
}

void KeyBord::InsertDigit(int index)
{
    ui->lineEdit->insert(digitKey(index)->text());
}

void KeyBord::ClearText()
{
    WipeEntry();
}

void KeyBord::BackspaceText()
{
    const QString text = ui->lineEdit->text();
    ui->lineEdit->setText(text.left(text.size() - 1));
}

void KeyBord::CloseThis()
{
    close();
}

// The digits leave the entry before they are handed over.
void KeyBord::SaveText()
{
    QString text = ui->lineEdit->text();
    WipeEntry();
    emit signal_sendpasswd(text);
    text.fill(QChar(0));
    close();
}

void KeyBord::WipeEntry()
{
    ui->lineEdit->clear();
}

void KeyBord::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ui->pushButton_14->click();
    // Every key is taken here: Escape does not reach the dialog and so
    // does not close the keypad.
    event->accept();
}

bool KeyBord::event(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isVisible() && QApplication::activeWindow() != this)
        close();
    return QWidget::event(event);
}

void KeyBord::closeEvent(QCloseEvent* event)
{
    WipeEntry();
    QDialog::closeEvent(event);
}

void KeyBord::hideEvent(QHideEvent* event)
{
    WipeEntry();
    QDialog::hideEvent(event);
}

void KeyBord::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPos = event->localPos().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void KeyBord::mouseMoveEvent(QMouseEvent* event)
{
    const bool inStrip = m_pressPos.x() >= 1 && m_pressPos.x() <= 169 && m_pressPos.y() >= 1 && m_pressPos.y() <= 19;
    if (m_dragging && inStrip)
        move(pos() + event->localPos().toPoint() - m_pressPos);
    QWidget::mouseMoveEvent(event);
    event->accept();
}

void KeyBord::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
