// Which help page addresses are shown: https with a host and local pages.
#include "frame/HelpUrl.h"

#include <QtTest>

class TestHelpUrl : public QObject
{
    Q_OBJECT
private slots:
    void pageUrl_data();
    void pageUrl();
    void allowed_data();
    void allowed();
};

void TestHelpUrl::pageUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("url");   // empty: refused
    const QString path = QStringLiteral("/public/lumo/lumoinfo/ruledxgg.html");
    QTest::newRow("https host") << "https://help.example.com" << "https://help.example.com" + path;
    // The slash of the base and the one that starts the path become one, not "//public".
    QTest::newRow("https host, trailing slash") << "https://help.example.com/" << "https://help.example.com" + path;
    // Blanks around the base are cut off, and the port stays in the address.
    QTest::newRow("https with a port and blanks") << "  https://help.example.com:8443 "
                                                  << "https://help.example.com:8443" + path;
    QTest::newRow("local folder") << "file:///opt/help" << "file:///opt/help" + path;
    QTest::newRow("resource") << "qrc:/help" << "qrc:/help" + path;
    QTest::newRow("no setting") << "" << "";
    QTest::newRow("blank setting") << "   " << "";
    // No change to https at this level: a plain http base gives no address.
    QTest::newRow("plain http") << "http://help.example.com" << "";
    QTest::newRow("https without host") << "https://" << "";
    QTest::newRow("ftp") << "ftp://help.example.com" << "";
    QTest::newRow("javascript") << "javascript:alert(1)//" << "";
    QTest::newRow("data") << "data:text/html,<script>x</script>" << "";
    QTest::newRow("no scheme") << "help.example.com" << "";
}

void TestHelpUrl::pageUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, url);
    QString why;
    const QUrl page = HelpUrl::pageUrl(base, QStringLiteral("/public/lumo/lumoinfo/ruledxgg.html"), &why);
    // An invalid URL is compared as the empty text that marks a refused row.
    QCOMPARE(page.isValid() ? page.toString() : QString(), url);
    // The reason is filled in exactly when the address is refused; an accepted one must leave it
    // empty.
    QCOMPARE(why.isEmpty(), !url.isEmpty());
}

void TestHelpUrl::allowed_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://help.example.com/a.html" << true;
    // QUrl turns the scheme to lower case when it parses, so capitals make no difference.
    QTest::newRow("HTTPS upper case") << "HTTPS://help.example.com/a.html" << true;
    QTest::newRow("file") << "file:///tmp/a.html" << true;
    QTest::newRow("qrc") << "qrc:/a.html" << true;
    QTest::newRow("http") << "http://help.example.com/a.html" << false;
    QTest::newRow("ws") << "ws://help.example.com/" << false;
    QTest::newRow("about") << "about:blank" << false;
    // Judged by its own scheme, blob, and not by the https address inside it.
    QTest::newRow("blob") << "blob:https://help.example.com/x" << false;
    QTest::newRow("empty") << "" << false;
}

void TestHelpUrl::allowed()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    // The empty row gives a QUrl without a scheme, which has to be refused as well.
    QCOMPARE(HelpUrl::isAllowed(QUrl(url)), allowed);
}

QTEST_APPLESS_MAIN(TestHelpUrl)
#include "tst_helpurl.moc"
