/*
 * Turns keys into colours, fonts and pixmaps taken from one skin file, and paints with them. The
 * getters load a skin on first use, so a caller needs no set-up call. The drawing methods note
 * their key while recording is on, look it up through the getters and leave the painter's state as
 * they found it. A key the skin lacks is warned about once and draws nothing. Loading another skin
 * empties the tables and the pixmap cache, so later lookups see only the new file.
 */
#include "CSkin.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QTextStream>
#include <QtDebug>

namespace PelnoraSkin {

namespace {

const char kBuiltInSkin[] = ":/skin/default.skin";

// "#rrggbb" (or any name QColor knows).
QColor parseColor(const QString& text)
{
    return QColor(text.trimmed());
}

// "family,pointsize,bold": the size and the bold flag may be left out.
QFont parseFont(const QString& text)
{
    // value() gives an empty string past the end of the list, so missing parts need no check:
    // "Arial" keeps the default size and is not bold, "Arial,9" sets 9 points, and "Arial,,1" is
    // bold at the default size.
    const QStringList parts = text.split(QLatin1Char(','));
    QFont font(parts.value(0).trimmed());
    bool ok = false;
    const double size = parts.value(1).trimmed().toDouble(&ok);
    if (ok && size > 0)
        font.setPointSizeF(size);
    const QString bold = parts.value(2).trimmed().toLower();
    font.setBold(bold == QLatin1String("1") || bold == QLatin1String("true") || bold == QLatin1String("bold"));
    return font;
}

} // namespace

struct CSkin::Private
{
    bool loaded = false;
    QHash<QString, QColor> colors;
    QHash<QString, QFont> fonts;
    QHash<QString, QString> images;
    QHash<QString, QPixmap> pixmaps;
    QSet<QString> warned;
    bool recording = false;
    QStringList recorded;

    // Called before the key is looked up, so keys the skin does not know are recorded too. The
    // plain getters record nothing themselves.
    void record(const char* op, const QString& key)
    {
        if (recording)
            recorded.append(QLatin1String(op) + QLatin1Char(':') + key);
    }

    void warnOnce(const char* kind, const QString& key)
    {
        // The kind is part of the id, so the same name missing as a colour and as a font is
        // reported for each. The set outlives a change of skin.
        const QString id = QLatin1String(kind) + QLatin1Char(':') + key;
        if (warned.contains(id))
            return;
        warned.insert(id);
        qWarning("skin: unknown %s key \"%s\"", kind, qUtf8Printable(key));
    }

    void ensureLoaded(CSkin* skin)
    {
        if (loaded)
            return;
        // Set before any file is tried: if neither the chosen skin nor the built-in one can be
        // read, later lookups do not try the files again. A chosen skin that cannot be read falls
        // through to the built-in one.
        loaded = true;
        const QString chosen = QString::fromLocal8Bit(qgetenv("LUMOTRADE_SKIN"));
        if (!chosen.isEmpty() && skin->load(chosen))
            return;
        if (QFileInfo::exists(QLatin1String(kBuiltInSkin)))
            skin->load(QLatin1String(kBuiltInSkin));
    }

    // One "key=value" line of a section.
    void take(const QString& section, const QString& key, const QString& value)
    {
        // Section names are matched with their case, and lines of other sections are dropped. A
        // key given twice takes its last value, but a bad colour leaves the earlier one in place.
        if (section == QLatin1String("Colors")) {
            const QColor color = parseColor(value);
            if (color.isValid())
                colors.insert(key, color);
            else
                qWarning("skin: bad colour \"%s\" for \"%s\"", qUtf8Printable(value), qUtf8Printable(key));
        } else if (section == QLatin1String("Fonts")) {
            fonts.insert(key, parseFont(value));
        } else if (section == QLatin1String("Images")) {
            images.insert(key, value);
            pixmaps.remove(key);
        }
    }
};

CSkin::CSkin() : d(new Private) {}

CSkin::~CSkin()
{
    delete d;
}

CSkin* CSkin::Instance()
{
    // Lives as long as the process: pages paint until the very end.
    static CSkin* skin = new CSkin;
    return skin;
}

bool CSkin::load(const QString& skinFile)
{
    QFile file(skinFile);
    // Opened before anything is cleared, so a file that cannot be read leaves the present skin as
    // it was.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("skin: cannot read \"%s\"", qUtf8Printable(skinFile));
        return false;
    }
    // A skin replaces the one before it as a whole.
    d->loaded = true;
    d->colors.clear();
    d->fonts.clear();
    d->images.clear();
    d->pixmaps.clear();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Only a line that begins with # is a comment; the # of a colour value comes after the
        // equals sign and is kept.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        // The first equals sign splits the line, so "a=b=c" gives key "a" and value "b=c". Lines
        // with no equals sign, or with nothing before it, are skipped.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        d->take(section, line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return true;
}

QColor CSkin::GetColor(const QString& colorKey)
{
    d->ensureLoaded(this);
    auto it = d->colors.constFind(colorKey);
    if (it != d->colors.constEnd())
        return it.value();
    d->warnOnce("colour", colorKey);
    return QColor();
}

QFont CSkin::GetFont(const QString& fontKey)
{
    d->ensureLoaded(this);
    auto it = d->fonts.constFind(fontKey);
    if (it != d->fonts.constEnd())
        return it.value();
    d->warnOnce("font", fontKey);
    return QFont();
}

QPixmap CSkin::GetPixmap(const QString& image)
{
    d->ensureLoaded(this);
    auto cached = d->pixmaps.constFind(image);
    if (cached != d->pixmaps.constEnd())
        return cached.value();
    auto it = d->images.constFind(image);
    if (it == d->images.constEnd()) {
        d->warnOnce("image", image);
        return QPixmap();
    }
    QPixmap pixmap(it.value());
    if (pixmap.isNull())
        qWarning("skin: image \"%s\" cannot be read from \"%s\"", qUtf8Printable(image), qUtf8Printable(it.value()));
    // A null pixmap is cached as well, so an unreadable image is tried and warned about once until
    // a skin is loaded again.
    d->pixmaps.insert(image, pixmap);
    return pixmap;
}

QSizeF CSkin::GetBitmapSize(const QString& image)
{
    d->record("size", image);
    // The size of the whole image, all its sub-images together; 0 by 0 if it is unknown or
    // unreadable.
    return QSizeF(GetPixmap(image).size());
}

QSizeF CSkin::textSize(QPaintDevice* device, const QString& fontKey, const QString& text)
{
    d->record("textSize", fontKey);
    const QFont font = GetFont(fontKey);
    // With a device, the text is measured at that device's resolution, which can differ from the
    // screen's, as on a printer.
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return metrics.size(Qt::TextSingleLine, text);
}

void CSkin::fillRect(QPainter& painter, const QRectF& rect, const QString& colorKey)
{
    d->record("fill", colorKey);
    const QColor color = GetColor(colorKey);
    if (color.isValid())
        painter.fillRect(rect, color);
}

void CSkin::drawRect(QPainter& painter, const QRectF& rect, const QString& colorKey, Qt::PenStyle style,
                     double width)
{
    d->record("rect", colorKey);
    const QColor color = GetColor(colorKey);
    if (!color.isValid())
        return;
    painter.save();
    painter.setPen(QPen(color, width, style));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

void CSkin::drawLine(QPainter& painter, const QString& colorKey, const QPointF& from, const QPointF& to,
                     Qt::PenStyle style, double width)
{
    d->record("line", colorKey);
    const QColor color = GetColor(colorKey);
    if (!color.isValid())
        return;
    painter.save();
    painter.setPen(QPen(color, width, style));
    painter.drawLine(from, to);
    painter.restore();
}

void CSkin::drawText(QPainter& painter, const QRectF& rect, int flags, const QString& colorKey,
                     const QString& fontKey, const QString& text)
{
    d->record("text", colorKey + QLatin1Char('/') + fontKey);
    const QColor color = GetColor(colorKey);
    const QFont font = GetFont(fontKey);
    // GetFont answers an unknown key with the default font, which would draw; asking the table
    // itself is what keeps such text from being painted.
    if (!color.isValid() || !d->fonts.contains(fontKey))
        return;
    painter.save();
    painter.setPen(color);
    painter.setFont(font);
    painter.drawText(rect, flags, text);
    painter.restore();
}

void CSkin::drawImage(QPainter& painter, const QRectF& rect, const QString& image, int subImageCount,
                      int subImageIndex, bool stretch, bool smooth)
{
    d->record("image", image);
    const QPixmap pixmap = GetPixmap(image);
    if (pixmap.isNull() || subImageCount < 1 || subImageIndex < 0 || subImageIndex >= subImageCount)
        return;
    // Divided as double, so a width that is no multiple of the count keeps its fraction. An image
    // 120 wide with 4 sub-images gives 30 each, and index 2 starts at 60.
    const double subWidth = double(pixmap.width()) / subImageCount;
    const QRectF source(subWidth * subImageIndex, 0, subWidth, pixmap.height());
    QRectF target = rect;
    if (!stretch && source.width() > 0 && source.height() > 0) {
        // Keep the proportions, centred in the rectangle.
        QSizeF size = source.size().scaled(rect.size(), Qt::KeepAspectRatio);
        // A 30 by 20 sub-image in a 60 by 60 rectangle becomes 60 by 40, with 10 left free above
        // and below.
        target = QRectF(QPointF(0, 0), size);
        target.moveCenter(rect.center());
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawPixmap(target, pixmap, source);
    painter.restore();
}

void CSkin::setRecording(bool on)
{
    // Switching recording off keeps the keys noted so far; only clearRecordedKeys drops them.
    d->recording = on;
}

QStringList CSkin::recordedKeys() const
{
    return d->recorded;
}

void CSkin::clearRecordedKeys()
{
    d->recorded.clear();
}

} // namespace PelnoraSkin
