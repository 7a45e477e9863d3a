#pragma once
// Skin: named colours, fonts and images, and drawing by key.
#include "pelnoraskin_global.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class QPaintDevice;
class QPixmap;

namespace PelnoraSkin {

class PELNORASKIN_EXPORT CSkin
{
public:
    static CSkin* Instance();

    // Reads a skin file (INI groups Colors, Fonts, Images); the built-in
    // skin file of the resources is read on first use.
    bool load(const QString& skinFile);

    QColor GetColor(const QString& colorKey);
    QFont GetFont(const QString& fontKey);
    QPixmap GetPixmap(const QString& image);
    QSizeF GetBitmapSize(const QString& image);
    QSizeF textSize(QPaintDevice* device, const QString& fontKey, const QString& text);

    void fillRect(QPainter& painter, const QRectF& rect, const QString& colorKey);
    void drawRect(QPainter& painter, const QRectF& rect, const QString& colorKey,
                  Qt::PenStyle style = Qt::SolidLine, double width = 1.0);
    void drawLine(QPainter& painter, const QString& colorKey, const QPointF& from, const QPointF& to,
                  Qt::PenStyle style = Qt::SolidLine, double width = 1.0);
    void drawText(QPainter& painter, const QRectF& rect, int flags, const QString& colorKey,
                  const QString& fontKey, const QString& text);
    // Draws sub-image subImageIndex of an image made of subImageCount
    // sub-images side by side, scaled into rect.
    void drawImage(QPainter& painter, const QRectF& rect, const QString& image,
                   int subImageCount = 1, int subImageIndex = 0,
                   bool stretch = true, bool smooth = true);

    // Recording mode for tests: every key drawn or measured, as
    // "op:key" ("fill:FrameCaption", "text:Switch/SwitchText", "image:close").
    void setRecording(bool on);
    QStringList recordedKeys() const;
    void clearRecordedKeys();

private:
    CSkin();
    ~CSkin();
    CSkin(const CSkin&) = delete;
    CSkin& operator=(const CSkin&) = delete;
    struct Private;
    Private* d;
};

} // namespace PelnoraSkin
