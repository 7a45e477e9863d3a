#include "TestEnvironment.h"
#include "ModalGuard.h"
#include "PromptSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

static void initHostResources()
{
    Q_INIT_RESOURCE(host);
}

namespace {

QTemporaryDir& homeDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/lumotest-XXXXXX"));
    return dir;
}

// Copies every file below `from` into `to`, keeping sub-folders.
void copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        QFile::copy(file, target);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
}

} // namespace

QString TestEnvironment::sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("LUMO_TEST_SOURCE_DIR"));
}

QString TestEnvironment::home()
{
    return homeDir().path();
}

void TestEnvironment::prepare()
{
    QTemporaryDir& dir = homeDir();
    if (!dir.isValid())
        qFatal("cannot create a temporary home: %s", qPrintable(dir.errorString()));
    const QString config = QDir(dir.path()).filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    const QString shipped = QDir(sourceDir()).filePath(QStringLiteral("resources/config"));
    if (!sourceDir().isEmpty() && QFileInfo(shipped).isDir())
        copyTree(shipped, config);
    qputenv("LUMOTRADE_HOME", QFile::encodeName(dir.path()));
    // Files that pages write into the current directory land in the home too.
    QDir::setCurrent(dir.path());
    // No GLX: the GL driver leaks at exit where the sanitizers cannot name
    // it; widgets and web views render in software just the same.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void TestEnvironment::activate()
{
    initHostResources();
    PromptSeam::setActive(true);
    ModalGuard::instance()->start();
}
