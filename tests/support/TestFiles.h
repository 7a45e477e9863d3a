#pragma once
// Small file fixtures for tests that need no display.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Writes bytes to a file, failing the calling test when it cannot.
inline void writeTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}
