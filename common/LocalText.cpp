#include "LocalText.h"

#include <QByteArray>
#include <QTextCodec>

namespace {

// Whether the local code page reads every printable ASCII byte as itself;
// asked again only when the local codec changes.
bool keepsAscii()
{
    static const QTextCodec* probed = nullptr;
    static bool keeps = false;
    const QTextCodec* codec = QTextCodec::codecForLocale();
    if (codec != probed) {
        QByteArray printable;
        for (char c = 0x20; c < 0x7F; ++c)
            printable.append(c);
        keeps = codec && codec->toUnicode(printable) == QString::fromLatin1(printable);
        probed = codec;
    }
    return keeps;
}

} // namespace

QString LocalText::of(const char* text)
{
    if (!text)
        return QString();
    const char* end = text;
    while (*end >= 0x20 && *end < 0x7F)
        ++end;
    if (*end == '\0' && keepsAscii())
        return QString::fromLatin1(text, int(end - text));
    return QString::fromLocal8Bit(text);
}
