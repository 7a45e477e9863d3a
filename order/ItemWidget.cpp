/*
 * Builds one row of quoted figures from a side tag, a level badge and two value labels, and turns
 * incoming price and volume text into what they display. The parts are created once in the
 * constructor; later calls only replace texts, colours or the tag's style sheet. The labels
 * themselves are the only store of the figures, so the getters return what was last displayed,
 * dashes included. Value colours come from one set shared by the rows, which has to be filled
 * before SetLabelStyle is of use.
 */
#include "ItemWidget.h"
#include "QuoteLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVariant>

namespace {

// font() gives a copy, so the changed font has to be set back on the label; its other attributes
// stay as they were.
void setPointSize(QLabel* label, int pointSize)
{
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
}

QLabel* makeLabel(const QString& text, int pointSize, const QString& style, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    setPointSize(label, pointSize);
    label->setStyleSheet(style);
    label->setAlignment(alignment);
    return label;
}

QuoteLabel* makeValueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QuoteLabel(QStringLiteral("-"), parent);
    label->setObjectName(name);
    setPointSize(label, 11);
    label->setTextColor(QColor(0xE8, 0xEB, 0xF2));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

ItemWidget::Colors& ItemWidget::colors()
{
    // Created on first use and shared from then on; until it is filled, the three colours are
    // default, invalid QColor values.
    static Colors colors;
    return colors;
}

ItemWidget::ItemWidget(int level, bool isBuy, QWidget* parent)
    : QWidget(parent)
{
    m_sideLabel = makeLabel(isBuy ? tr("买") : tr("卖"), 14, QStringLiteral("color:#808080;"), Qt::AlignCenter, this);
    m_sideLabel->setObjectName(QStringLiteral("sideLabel"));
    m_sideLabel->setProperty("class", QStringLiteral("hqpkTextColor"));
    m_sideLabel->setMaximumSize(16, 16);
    m_levelLabel = makeLabel(QString::number(level), 11,
                             isBuy ? QStringLiteral("color:rgb(255, 255, 255);border-radius:4px;background-color:rgb(204, 0, 0);")
                                   : QStringLiteral("color:rgb(255, 255, 255);border-radius:4px;background-color:rgb(81,138,209);"),
                             Qt::AlignCenter, this);
    m_levelLabel->setObjectName(QStringLiteral("levelLabel"));
    m_levelLabel->setMaximumSize(16, 16);
    m_priceLabel = makeValueLabel(QStringLiteral("priceLabel"), this);
    m_volumeLabel = makeValueLabel(QStringLiteral("volumeLabel"), this);

    auto* layout = new QHBoxLayout;
    layout->setSpacing(6);
    layout->setContentsMargins(9, 0, 20, 0);
    layout->addWidget(m_sideLabel);
    layout->addWidget(m_levelLabel);
    // The figures keep their sizes: the row's room goes before each.
    layout->addStretch();
    layout->addWidget(m_priceLabel);
    layout->addStretch();
    layout->addWidget(m_volumeLabel);
    // The layout was made without a parent; this call hands it to the row, which then owns it.
    setLayout(layout);
}

void ItemWidget::SetValue(QString price, QString volume)
{
    // Both conversions give 0 on failure, so text that is no number ends as a dash. The volume
    // must be a whole number: "1200" stays, while "12.5" fails to parse and becomes "-".
    if (price.toDouble() == 0.0)
        price = QStringLiteral("-");
    if (volume.toLongLong(nullptr, 10) == 0)
        volume = QStringLiteral("-");
    m_priceLabel->setText(price);
    m_volumeLabel->setText(volume);
}

void ItemWidget::SetLabelStyle(int style)
{
    const QColor& color = colors().of(style);
    m_priceLabel->setTextColor(color);
    m_volumeLabel->setTextColor(color);
}

void ItemWidget::SetLabellColor(bool locked)
{
    changeStyleSheet(m_sideLabel, locked ? QStringLiteral("color:red;") : QStringLiteral("color:#808080"));
}

void ItemWidget::changeStyleSheet(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

QString ItemWidget::GetPrice() const
{
    return m_priceLabel->text();
}

QString ItemWidget::GetVol() const
{
    return m_volumeLabel->text();
}
