#pragma once
// The plain layout of a page whose screen is not built yet: a heading over
// an empty area. It also keeps the operations made on the page, in order,
// so the module table's calls can be checked.
#include "lumotrade_global.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class QVBoxLayout;

class LUMO_EXPORT PagePlaceholder : public QObject
{
    Q_OBJECT
public:
    // Lays out page with a heading; the placeholder is a child of page.
    PagePlaceholder(QWidget* page, const QString& heading);

    void setHeading(const QString& text);
    QString heading() const;
    // Room for the page's own controls, above the empty area.
    QVBoxLayout* layout() const { return m_layout; }

    void record(const QString& call);
    QStringList calls() const { return m_calls; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page;
    QLabel* m_heading;
    QVBoxLayout* m_layout;
    QStringList m_calls;
};
