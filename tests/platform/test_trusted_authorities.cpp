#include "platform/TrustedAuthorities.h"

#include "testkit/TestHttpsServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

using platform::TrustedAuthorities;
using testsupport::TestHttpsServer;

// Each test sets QUARROW_CA_CERTS as it needs; the process's own setting and
// default configuration come back afterwards.
class TrustedAuthoritiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hadFile = qEnvironmentVariableIsSet("QUARROW_CA_CERTS");
        m_file = qgetenv("QUARROW_CA_CERTS");
        m_default = QSslConfiguration::defaultConfiguration();
    }
    void TearDown() override
    {
        if (m_hadFile)
            qputenv("QUARROW_CA_CERTS", m_file);
        else
            qunsetenv("QUARROW_CA_CERTS");
        TrustedAuthorities::Reload();
        QSslConfiguration::setDefaultConfiguration(m_default);
    }

    static void Use(const QString& file)
    {
        if (file.isNull())
            qunsetenv("QUARROW_CA_CERTS");
        else
            qputenv("QUARROW_CA_CERTS", QFile::encodeName(file));
        TrustedAuthorities::Reload();
    }

    // A PEM file holding one of the system's authorities (not the test one).
    QString OtherAuthorityFile()
    {
        const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
        if (system.isEmpty() || !m_folder.isValid())
            return {};
        const QString path = m_folder.filePath(QStringLiteral("other.pem"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(system.constFirst().toPem()) < 0)
            return {};
        return path;
    }

private:
    bool m_hadFile = false;
    QByteArray m_file;
    QSslConfiguration m_default;
    QTemporaryDir m_folder;
};

// Without added authorities the configuration is Qt's default with the peer
// always checked: no list of authorities, so that OpenSSL looks up the
// system's own when a chain needs one (a list, even an empty one, turns that
// lookup off and would trust nothing or make every run read them all).
TEST_F(TrustedAuthoritiesTest, WithoutAddedAuthoritiesTheSystemLookupStaysOn)
{
    QSslConfiguration expected = QSslConfiguration::defaultConfiguration();
    expected.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QSslConfiguration listed = expected;
    listed.setCaCertificates(expected.caCertificates());
    ASSERT_NE(expected, listed) << "this Qt no longer tells a listed set from the system lookup";

    for (const QString& file : {QString(), QStringLiteral("/nonexistent/ca.pem")}) {
        SCOPED_TRACE(file.toStdString());
        Use(file);
        EXPECT_EQ(TrustedAuthorities::Configuration(), expected);
        EXPECT_TRUE(TrustedAuthorities::ExtraAuthorities().isEmpty());
    }
}

// Added authorities are trusted besides the system's, and the peer is
// checked: the configuration lists the added ones and keeps the lookup of
// the system's own on (the same list given outright would turn it off and
// trust nothing else).
TEST_F(TrustedAuthoritiesTest, AddedAuthoritiesKeepTheSystemLookup)
{
    Use(TestHttpsServer::CaFile());
    const QSslConfiguration configuration = TrustedAuthorities::Configuration();
    const QList<QSslCertificate> added = QSslCertificate::fromPath(TestHttpsServer::CaFile(), QSsl::Pem);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(TrustedAuthorities::ExtraAuthorities(), added);
    EXPECT_EQ(configuration.peerVerifyMode(), QSslSocket::VerifyPeer);
    EXPECT_EQ(configuration.caCertificates(), QSslConfiguration::defaultConfiguration().caCertificates() + added);
    QSslConfiguration listed = configuration;
    listed.setCaCertificates(configuration.caCertificates());
    EXPECT_NE(configuration, listed) << "the system's authorities are no longer looked up";
}

// A handshake with the test server: accepted only when its own authority was
// added; refused without added authorities and with an unrelated one added.
TEST_F(TrustedAuthoritiesTest, OnlyTheServersAuthorityLetsTheHandshakeThrough)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    const QString other = OtherAuthorityFile();
    ASSERT_FALSE(other.isEmpty());
    const struct {
        QString file;
        bool accepted;
    } cases[] = {
        {TestHttpsServer::CaFile(), true},
        {QString(), false},
        {other, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        Use(c.file);
        QSslSocket socket;
        socket.setSslConfiguration(TrustedAuthorities::Configuration());
        bool refused = false;
        QObject::connect(&socket, &QSslSocket::sslErrors, [&] { refused = true; });
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.Port());
        QElapsedTimer waited;
        waited.start();
        while (!socket.isEncrypted() && !refused && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(socket.isEncrypted(), c.accepted);
        EXPECT_EQ(refused, !c.accepted);
        socket.abort();
    }
}

// Read in the background at start-up and then made the process's default,
// for code that builds its own connections.
TEST_F(TrustedAuthoritiesTest, ReadInTheBackgroundThenMadeTheDefault)
{
    Use(TestHttpsServer::CaFile());
    TrustedAuthorities::PrepareInBackground();
    const QSslConfiguration configuration = TrustedAuthorities::Configuration();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(QSslConfiguration::defaultConfiguration(), configuration);
    EXPECT_TRUE(QSslConfiguration::defaultConfiguration().caCertificates().contains(
        QSslCertificate::fromPath(TestHttpsServer::CaFile(), QSsl::Pem).value(0)));
}

} // namespace
