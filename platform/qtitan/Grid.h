#pragma once
#include "GridViewBase.h"

#include <QWidget>

class QVBoxLayout;

namespace Qtitan {

// The grid widget. It shows one root view, chosen with setViewType.
class QTITANGRID_EXPORT Grid : public QWidget
{
    Q_OBJECT
public:
    enum GridViewType
    {
        UndefinedView = 0,
        TableView = 1
    };

    // What saveLayoutToFile writes.
    enum LayoutOption
    {
        LayoutSortOrder = 0x1,  // the sorted column and order
        LayoutColumns = 0x2     // column order, widths and visibility
    };

    explicit Grid(QWidget* parent = nullptr);

    void setViewType(GridViewType type);
    GridViewType viewType() const { return m_viewType; }
    // The root view; null before setViewType.
    GridViewBase* rootView() const { return m_rootView; }
    template <class T> T* view() const { return qobject_cast<T*>(m_rootView); }

    // Installs the kit's texts in a language ("" for the built-in ones);
    // the language is a plain name such as "en" or "zh_TW".
    static bool loadTranslation(const QString& language = QString());

    bool saveLayoutToFile(const QString& fileName, int options = LayoutColumns) const;
    // A missing, unreadable or inconsistent file changes nothing.
    bool loadLayoutFromFile(const QString& fileName);

private:
    QVBoxLayout* m_layout;
    GridViewType m_viewType = UndefinedView;
    GridViewBase* m_rootView = nullptr;
};

} // namespace Qtitan
