/*
 * Lays out checkable buttons beside a coloured line and slides that line to the clicked one.
 * setButtonPosition installs the box layout that addButtons fills and deletes the buttons already
 * there, so the position is set first. A click starts the animation; its values arrive in
 * onValueChanged, which stores m_lineOffset and asks for a repaint, and paintEvent draws the band
 * from that offset.
 */
#include "CButtonGroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

CButtonGroup::CButtonGroup(QWidget* parent)
    : QWidget(parent), m_buttonGroup(new QButtonGroup(this)), m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(200);
    connect(m_buttonGroup, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &CButtonGroup::onButtonClicked);
    connect(m_animation, &QVariantAnimation::valueChanged, this, &CButtonGroup::onValueChanged);
    setButtonPosition(1);
}

void CButtonGroup::setButtonPosition(int position)
{
    // The old layout has to go first, as QWidget does not take a second one while one is
    // installed.
    deleteLayout();
    m_position = position;
    const int line = m_lineHeight;
    QBoxLayout* layout = nullptr;
    switch (position) {
    case 0:
        layout = new QVBoxLayout;
        layout->setContentsMargins(line, 0, 0, 0);
        break;
    case 1:
        layout = new QVBoxLayout;
        layout->setContentsMargins(0, 0, line, 0);
        break;
    case 2:
        layout = new QHBoxLayout;
        layout->setContentsMargins(0, line, 0, 0);
        break;
    case 3:
        layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, line);
        break;
    default:
        return;
    }
    layout->setSpacing(0);
    setLayout(layout);
}

void CButtonGroup::deleteLayout()
{
    QLayout* old = layout();
    if (!old)
        return;
    while (QLayoutItem* item = old->takeAt(0)) {
        // A layout does not own the widgets it arranges, so they are deleted here; a deleted
        // button also leaves its QButtonGroup.
        delete item->widget();
        delete item;
    }
    m_buttons.clear();
    delete old;
}

void CButtonGroup::addButtons(QList<QString> texts)
{
    // Without a valid position there is nowhere to put buttons.
    QLayout* box = layout();
    if (!box)
        return;
    const QString style = QStringLiteral(
        "QPushButton{background-color:#434343;border:none;color:#d9d9d9;}"
        "QPushButton:hover{background-color:rgb(%1, %2, %3);color:#ffffff;}"
        "QPushButton:pressed, QPushButton:checked{background-color:rgba(%1, %2, %3, 150);color:#ffffff;}")
        .arg(m_lineColor.red()).arg(m_lineColor.green()).arg(m_lineColor.blue());
    for (const QString& text : qAsConst(texts)) {
        auto* button = new QPushButton(text, this);
        button->setCheckable(true);
        // The id is the button's index in m_buttons; onButtonClicked multiplies it by the button
        // size to place the line.
        m_buttonGroup->addButton(button, m_buttons.size());
        m_buttons.append(button);
        box->addWidget(button);
        button->setFixedSize(m_buttonSize);
        button->setStyleSheet(style);
    }
    // This empty widget takes the spare room. Without it the layout would spread the fixed-size
    // buttons and the line would miss them.
    box->addWidget(new QWidget(this));
    if (!m_buttons.isEmpty())
        m_buttons.first()->setChecked(true);
}

void CButtonGroup::setInit()
{
    if (!m_buttons.isEmpty())
        m_buttons.first()->setChecked(true);
}

void CButtonGroup::onButtonClicked(int id)
{
    if (QAbstractButton* button = m_buttonGroup->button(id))
        button->setChecked(true);
    m_previousIndex = m_currentIndex;
    m_currentIndex = id;
    // In a column of buttons 60 high, going from index 1 to index 3 slides the line from 60 to
    // 180.
    const int step = inColumn() ? m_buttonSize.height() : m_buttonSize.width();
    m_animation->stop();
    m_animation->setStartValue(m_previousIndex * step);
    m_animation->setEndValue(id * step);
    m_animation->start();
    emit signal_changeNavWidgetIndex(id);
}

void CButtonGroup::onValueChanged(QVariant value)
{
    m_lineOffset = value.toInt();
    update();
}

void CButtonGroup::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    const int line = m_lineHeight;
    const int bw = m_buttonSize.width();
    const int bh = m_buttonSize.height();
    QRect band;
    switch (m_position) {
    case 0: band = QRect(QPoint(0, m_lineOffset), QPoint(line - 1, m_lineOffset + bh - 1)); break;
    case 1: band = QRect(QPoint(width() - line, m_lineOffset), QPoint(width() - 1, m_lineOffset + bh - 1)); break;
    case 2: band = QRect(QPoint(m_lineOffset, 0), QPoint(m_lineOffset + bw - 1, line - 1)); break;
    case 3: band = QRect(QPoint(m_lineOffset, height() - line), QPoint(m_lineOffset + bw - 1, height() - 1)); break;
    default: return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_lineColor);
    painter.drawRect(band);
}
