/*
 * Strips code groups and braces from a message: "-1[100][2]{no funds} 600" becomes "no funds 600",
 * since an unbracketed number stays.
 */
#include "ErrorText.h"

#include <QRegularExpression>

QString ErrorText::withoutCodes(const QString& message)
{
    static const QRegularExpression codeGroup(QStringLiteral("([\\-0-9]+)((\\[)([\\-0-9]+)(\\]))+"));
    QString text = message;
    text.remove(codeGroup);
    text.remove(QLatin1Char('{'));
    text.remove(QLatin1Char('}'));
    return text;
}
