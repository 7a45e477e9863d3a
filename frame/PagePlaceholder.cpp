/*
 * Puts a bold heading and an empty inner layout on a page, and logs calls as text. Entries come
 * from record, called directly or by the event filter that watches the page's title.
 */
#include "PagePlaceholder.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

PagePlaceholder::PagePlaceholder(QWidget* page, const QString& heading)
    : QObject(page)
    , m_page(page)
{
    setObjectName(QStringLiteral("pagePlaceholder"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);
    m_heading = new QLabel(heading, page);
    m_heading->setObjectName(QStringLiteral("label_heading"));
    QFont font = m_heading->font();
    font.setBold(true);
    m_heading->setFont(font);
    outer->addWidget(m_heading);
    m_layout = new QVBoxLayout;
    outer->addLayout(m_layout);
    // The stretch takes the spare height, so controls added to m_layout stay at the top.
    outer->addStretch(1);
    page->installEventFilter(this);
}

void PagePlaceholder::setHeading(const QString& text)
{
    m_heading->setText(text);
}

QString PagePlaceholder::heading() const
{
    return m_heading->text();
}

void PagePlaceholder::record(const QString& call)
{
    m_calls.append(call);
}

bool PagePlaceholder::eventFilter(QObject* watched, QEvent* event)
{
    // The event comes after the change, so windowTitle() already gives the new text.
    if (watched == m_page && event->type() == QEvent::WindowTitleChange)
        record(QStringLiteral("setWindowTitle(%1)").arg(m_page->windowTitle()));
    return QObject::eventFilter(watched, event);
}
