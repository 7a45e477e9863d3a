#pragma once
// The order part's element information and its side-switch request.
#include "lumotrade_global.h"

#include <QString>

namespace OrderPartInfo {

// "client_id" of the page that shows the opposite side: a buy form asks for
// the sell page, any other side for the buy page; batch pages for batch.
LUMO_EXPORT QString switchClientId(int side, bool batch);

struct Element
{
    bool valid = false;   // the text was a JSON object
    int levels = 5;       // "range", 5 when missing or 0
    QString code;         // "stkcode" when it has six characters, else empty
};
LUMO_EXPORT Element parse(const QString& json);
// Compact JSON with "module", "stkcode" and "range".
LUMO_EXPORT QString build(int side, const QString& code, int levels);

} // namespace OrderPartInfo
