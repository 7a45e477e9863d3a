// Rows of drop-down lists.
#include "Func.h"

#include <QListWidget>

int SetListRows(QListWidget* list, const QStringList& texts)
{
    // takeItem hands over ownership, so the row must be deleted here. Afterwards no row lies
    // beyond texts, which keeps texts.at(i) in range.
    while (list->count() > texts.size())
        delete list->takeItem(list->count() - 1);
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() != texts.at(i))
            list->item(i)->setText(texts.at(i));
    }
    // Adds just the missing tail: with 3 rows and 5 texts, the last two.
    if (list->count() < texts.size())
        list->addItems(texts.mid(list->count()));
    return list->count();
}

void ShowListAt(QListWidget* list, const QRect& place)
{
    if (list->geometry() != place)
        list->setGeometry(place);
    if (list->isHidden()) {
        list->raise();
        list->show();
    }
    if (list->count() > 0 && list->currentRow() != 0)
        list->setCurrentRow(0);
}
