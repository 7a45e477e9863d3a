#pragma once
// Cleaning of the counter's error texts before they are shown.
#include "lumotrade_global.h"

#include <QString>

class LUMO_EXPORT ErrorText
{
public:
    // The text without its error-code groups (a run of digits and minus
    // signs followed by one or more bracketed such runs, "-1[100][2]") and
    // without any brace.
    static QString withoutCodes(const QString& message);
};
