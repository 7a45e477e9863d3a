#pragma once
// Internal: the column layout file of a grid, an XML file of our own:
//   <gridLayout version="1">
//     <column model="0" visual="0" width="80" visible="1"/> ...
//     <sort column="2" order="0"/>
//   </gridLayout>
#include <QString>
#include <QVector>

namespace Qtitan {

class GridLayoutFile
{
public:
    struct Column
    {
        int model = -1;
        int visual = -1;
        int width = 0;
        bool visible = true;
    };

    QVector<Column> columns;
    bool hasSort = false;
    int sortColumn = -1;
    int sortOrder = 0;

    bool write(const QString& fileName) const;
    // Reads and checks a file against a view of columnCount columns; on any
    // error the object is left empty and false is returned.
    bool read(const QString& fileName, int columnCount);
};

} // namespace Qtitan
