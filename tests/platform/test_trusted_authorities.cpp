#include "platform/TrustedAuthorities.h"

#include "platform/HttpClient.h"
#include "testkit/TestHttpsServer.h"
#include "testkit/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

using platform::HttpClient;
using platform::TrustedAuthorities;
using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

// Each test sets QUARROW_CA_CERTS and SSL_CERT_DIR as it needs; the
// process's own settings come back afterwards.
class TrustedAuthoritiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.Set("/a", ScriptedResponse::Ok("trusted"));
        m_file = qgetenv("QUARROW_CA_CERTS");
        m_hadFolder = qEnvironmentVariableIsSet("SSL_CERT_DIR");
        m_folder = qgetenv("SSL_CERT_DIR");
    }
    void TearDown() override
    {
        qputenv("QUARROW_CA_CERTS", m_file);
        if (m_hadFolder)
            qputenv("SSL_CERT_DIR", m_folder);
        else
            qunsetenv("SSL_CERT_DIR");
        TrustedAuthorities::Reload();
    }

    static void Use(const QString& file)
    {
        if (file.isNull())
            qunsetenv("QUARROW_CA_CERTS");
        else
            qputenv("QUARROW_CA_CERTS", QFile::encodeName(file));
        TrustedAuthorities::Reload();
    }

    // The error number of a request to the test server (0: answered).
    int Request() { return Request(server); }
    static int Request(const TestHttpsServer& server)
    {
        HttpClient client;
        int error = -1;
        QObject::connect(&client, &HttpClient::ContentReceived, [&] { error = 0; });
        QObject::connect(&client, &HttpClient::Error, [&](int number) { error = number; });
        client.Send(QStringLiteral("GET"), server.BaseUrl() + "/a", 10);
        EXPECT_TRUE(testsupport::WaitFor([&] { return error >= 0; }, 15000));
        return error;
    }

    // A PEM file holding one of the system's authorities (not the test one).
    QString OtherAuthorityFile()
    {
        const QDir system(TrustedAuthorities::SystemFolder());
        for (const QString& name : system.entryList({QStringLiteral("*.pem")}, QDir::Files)) {
            QFile source(system.filePath(name));
            if (!source.open(QIODevice::ReadOnly))
                continue;
            QString path = m_temporary.filePath(QStringLiteral("other.pem"));
            QFile copy(path);
            if (copy.open(QIODevice::WriteOnly) && copy.write(source.readAll()) > 0)
                return path;
        }
        return {};
    }

    TestHttpsServer server;
    QTemporaryDir m_temporary;

private:
    QByteArray m_file;
    bool m_hadFolder = false;
    QByteArray m_folder;
};

// A handshake with the test server: accepted only when its own authority was
// added; refused without added authorities, with an unreadable file named
// and with an unrelated authority added. (A server of its own for each:
// a connection once trusted is kept, and used again, for its life.)
TEST_F(TrustedAuthoritiesTest, OnlyTheServersAuthorityLetsTheHandshakeThrough)
{
    const QString other = OtherAuthorityFile();
    ASSERT_FALSE(other.isEmpty()) << TrustedAuthorities::SystemFolder().toStdString();
    const struct {
        QString file;
        int error;
    } cases[] = {
        {TestHttpsServer::CaFile(), 0},
        {QString(), HttpClient::kErrorSecureConnection},
        {QStringLiteral("/nonexistent/ca.pem"), HttpClient::kErrorSecureConnection},
        {other, HttpClient::kErrorSecureConnection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        TestHttpsServer own;
        own.Set("/a", ScriptedResponse::Ok("trusted"));
        Use(c.file);
        EXPECT_EQ(Request(own), c.error);
    }
}

// The system's authorities are looked up in its hashed certificate folder
// (here one holding the test authority under its hash, as the system's
// tools name them), with or without added ones.
TEST_F(TrustedAuthoritiesTest, TheSystemsAuthoritiesAreLookedUpInItsFolder)
{
    QFile pem(TestHttpsServer::CaFile());
    ASSERT_TRUE(pem.open(QIODevice::ReadOnly));
    const QByteArray bytes = pem.readAll();
    BIO* bio = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
    X509* authority = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(authority, nullptr);
    const QString hashed
        = QStringLiteral("%1.0").arg(qulonglong(X509_subject_name_hash(authority)), 8, 16, QLatin1Char('0'));
    X509_free(authority);
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(TestHttpsServer::CaFile(), folder.filePath(hashed)));
    const QString other = OtherAuthorityFile();

    qputenv("SSL_CERT_DIR", QFile::encodeName(folder.path()));
    EXPECT_EQ(TrustedAuthorities::SystemFolder(), folder.path());
    for (const QString& file : {QString(), other}) {
        SCOPED_TRACE(file.toStdString());
        Use(file);
        EXPECT_EQ(Request(), 0);
    }
}

} // namespace
