/*
 * Holds the out-of-line destructors of the service interfaces and works out the data folder path.
 */
#include "NuqTrade.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>

namespace NuqTrade {

IResponse::~IResponse() = default;
IRequest::IRequest(QObject* parent) : QObject(parent) {}
IRequest::~IRequest() = default;
ILoginSession::~ILoginSession() = default;
ITrade::~ITrade() = default;

} // namespace NuqTrade

const char* ApplicationHomePath()
{
    static QByteArray path;
    QByteArray now = qgetenv("LUMOTRADE_HOME");
    if (now.isEmpty()) {
        QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (base.isEmpty())
            base = QDir::homePath();
        now = QDir(base).filePath(QStringLiteral("lumotrade")).toUtf8();
    }
    // The returned pointer refers to this static buffer. Leaving it untouched while the value is
    // the same keeps earlier pointers valid; a changed environment variable replaces it.
    if (now != path)
        path = now;
    return path.constData();
}
