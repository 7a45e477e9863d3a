#pragma once
// Looks at what a window shows and collects every text cut off: labels,
// buttons, combo-box entries, read-only fields, tabs, header sections, grid
// cells, list items and switch-bar items whose text needs more room than the
// widget's contents leave, a widget's text reaching past a widget that holds
// it, and two widgets showing texts over each other.
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStyle>

class CSwitchEx;
class QAbstractButton;
class QComboBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTableView;
class QToolButton;
class QWidget;

class ClipFinder
{
public:
    // The widget and everything it holds that shows.
    void scan(QWidget* root);
    // Where the next findings are (a tab's name, a dialog), for the report.
    void setPlace(const QString& place) { m_place = place; }
    // Findings that start with one of these are left out (what a form's own
    // sizes cut).
    void setKept(const QStringList& starts) { m_kept = starts; }
    // Each finding once, with the place it was found.
    QStringList found() const { return m_found; }

    static QString describe(const QWidget* widget);

private:
    void add(const QString& finding);
    void report(const QWidget* widget, const QString& text, int room, int needed);
    void checkInsideHolders(QWidget* widget);
    void checkSiblings(QWidget* widget);
    void checkSwitchItems(CSwitchEx* bar);
    void checkProgress(QProgressBar* bar);
    void checkLabel(QLabel* label);
    void checkPushButton(QPushButton* button);
    void checkIndicatorButton(QAbstractButton* button, QStyle::SubElement element);
    void checkToolButton(QToolButton* button);
    void checkCombo(QComboBox* combo);
    void checkLineEdit(QLineEdit* edit);
    void checkTabs(QTabBar* tabs);
    void checkHeader(QHeaderView* header);
    void checkListItems(QListView* list);
    void checkCells(QTableView* table);

    static bool showsText(QWidget* widget);
    static QRect shownRect(QWidget* widget);
    static bool inkFitsHeight(QLabel* label, const QRect& room);

    QString m_place;
    QStringList m_kept;
    QStringList m_found;
    QSet<QString> m_seen;
};
