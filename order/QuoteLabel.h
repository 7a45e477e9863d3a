#pragma once
// A label of a quote figure, which a push may change many times a second:
// its size does not follow its text (a new figure would lay the page out
// again), and its colour is painted with the text rather than set by a style
// sheet (a new sheet restyles the label).
#include "lumotrade_global.h"

#include <QColor>
#include <QLabel>

class LUMO_EXPORT QuoteLabel : public QLabel
{
    Q_OBJECT
public:
    explicit QuoteLabel(QWidget* parent = nullptr);
    QuoteLabel(const QString& text, QWidget* parent = nullptr);

    // The widest text the label is sized for ("00000.00%" by default);
    // a longer one is cut where the label ends.
    void setSampleText(const QString& sample);
    // The text's colour; an invalid colour paints as a plain label does.
    // With a colour the label paints its text and nothing else: no frame
    // and no box of a style sheet (the quote panel gives its figures none).
    void setTextColor(const QColor& color);
    QColor textColor() const { return m_color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fixSize();

    QString m_sample;
    QColor m_color;
};
