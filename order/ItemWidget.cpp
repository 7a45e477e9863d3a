#include "ItemWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVariant>

namespace {

QLabel* makeLabel(const QString& text, int pointSize, const QString& style, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setStyleSheet(style);
    label->setAlignment(alignment);
    return label;
}

const Qt::Alignment kValueAlignment = Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter;

} // namespace

ItemWidget::ColorStyles& ItemWidget::colorStyles()
{
    static ColorStyles styles;
    return styles;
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
    m_priceLabel = makeLabel(QStringLiteral("-"), 11, QStringLiteral("color:#E8EBF2;"), kValueAlignment, this);
    m_priceLabel->setObjectName(QStringLiteral("priceLabel"));
    m_volumeLabel = makeLabel(QStringLiteral("-"), 11, QStringLiteral("color:#E8EBF2;"), kValueAlignment, this);
    m_volumeLabel->setObjectName(QStringLiteral("volumeLabel"));

    auto* layout = new QHBoxLayout;
    layout->setSpacing(6);
    layout->setContentsMargins(9, 0, 20, 0);
    layout->addWidget(m_sideLabel);
    layout->addWidget(m_levelLabel);
    layout->addWidget(m_priceLabel);
    layout->addWidget(m_volumeLabel);
    setLayout(layout);
}

void ItemWidget::SetValue(QString price, QString volume)
{
    if (price.toDouble() == 0.0)
        price = QStringLiteral("-");
    if (volume.toLongLong(nullptr, 10) == 0)
        volume = QStringLiteral("-");
    m_priceLabel->setText(price);
    m_volumeLabel->setText(volume);
}

void ItemWidget::SetLabelStyle(int style)
{
    const ColorStyles& styles = colorStyles();
    const QString& sheet = style == 0 ? styles.up : style == 1 ? styles.level : styles.down;
    changeStyleSheet(m_priceLabel, sheet);
    changeStyleSheet(m_volumeLabel, sheet);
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
