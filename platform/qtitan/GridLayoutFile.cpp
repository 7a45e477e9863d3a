/*
 * Writes a grid's column layout and sorting to XML and reads them back with checks against the
 * present column count. Reading collects into a separate object that replaces this one only after
 * the whole file has passed, so a failure midway leaves no half-read layout.
 */
#include "GridLayoutFile.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Qtitan {

namespace {

// Larger files are refused before any parsing.
constexpr qint64 kMaxFileSize = 1 << 20;
constexpr int kMaxColumnWidth = 10000;

bool readInt(const QXmlStreamAttributes& attributes, const char* name, int low, int high, int* value)
{
    bool ok = false;
    // A missing attribute gives an empty text, which fails the conversion like any other
    // non-number. The target is left alone on failure.
    const int v = attributes.value(QLatin1String(name)).toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

} // namespace

bool GridLayoutFile::write(const QString& fileName) const
{
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // leaves the former layout in place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("gridLayout"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    for (const Column& column : columns) {
        xml.writeEmptyElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("model"), QString::number(column.model));
        xml.writeAttribute(QStringLiteral("visual"), QString::number(column.visual));
        xml.writeAttribute(QStringLiteral("width"), QString::number(column.width));
        xml.writeAttribute(QStringLiteral("visible"), column.visible ? QStringLiteral("1") : QStringLiteral("0"));
    }
    if (hasSort) {
        xml.writeEmptyElement(QStringLiteral("sort"));
        xml.writeAttribute(QStringLiteral("column"), QString::number(sortColumn));
        xml.writeAttribute(QStringLiteral("order"), QString::number(sortOrder));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError() && file.commit();
}

bool GridLayoutFile::read(const QString& fileName, int columnCount)
{
    *this = GridLayoutFile();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return false;
    QXmlStreamReader xml(&file);
    GridLayoutFile result;
    QSet<int> models;
    QSet<int> visuals;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("gridLayout"))
        return false;
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("column")) {
            Column c;
            int visible = 1;
            // With 3 columns, indexes 0 to 2 pass. A model column or visual position may appear
            // once; a repeat rejects the file.
            if (!readInt(a, "model", 0, columnCount - 1, &c.model) || !readInt(a, "visual", 0, columnCount - 1, &c.visual)
                || !readInt(a, "width", 0, kMaxColumnWidth, &c.width) || !readInt(a, "visible", 0, 1, &visible)
                || models.contains(c.model) || visuals.contains(c.visual))
                return false;
            c.visible = visible == 1;
            models.insert(c.model);
            visuals.insert(c.visual);
            result.columns.append(c);
        } else if (xml.name() == QLatin1String("sort")) {
            // Here -1 is allowed as well, the value sortColumn starts with.
            if (!readInt(a, "column", -1, columnCount - 1, &result.sortColumn) || !readInt(a, "order", 0, 1, &result.sortOrder))
                return false;
            result.hasSort = true;
        }
        // Moves to the element's end, so that the loop goes on with its sibling; unknown elements
        // are passed over this way.
        xml.skipCurrentElement();
    }
    // The loop ends alike at the root's end and on malformed XML; this tells them apart.
    if (xml.hasError())
        return false;
    *this = result;
    return true;
}

} // namespace Qtitan
