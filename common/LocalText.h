#pragma once
// Texts of the counter's answers, 8-bit in the local code page, as QString.
#include "lumotrade_global.h"

#include <QString>

class LUMO_EXPORT LocalText
{
public:
    // QString::fromLocal8Bit(text), null for null; a text of plain printable
    // ASCII is taken as it is when the local code page keeps such bytes
    // unchanged, as the counter's code pages do: most fields are codes,
    // numbers and dates.
    static QString of(const char* text);
};
