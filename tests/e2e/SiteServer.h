#pragma once
// A generated site served by nginx over HTTPS on 127.0.0.1 for one test:
// starts tools/site-server.sh on a fresh folder, writes the site with
// tests/fixtures/gen_site.py for the port it got, and stops nginx (by its
// own pid) when destroyed.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SiteServer {
public:
    // sitemap: the root page links every page directly (gen_site.py --sitemap).
    explicit SiteServer(int pages, bool sitemap = false, int seed = 1);
    ~SiteServer();
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }
    QString origin() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_port); }
    QString caFile() const { return m_dir.filePath(QStringLiteral("server/ca.pem")); }
    QString generatedFolder() const { return m_dir.filePath(QStringLiteral("gen")); }
    QStringList expectedFiles() const;  // generator's files.txt
    QStringList cssOnlyFiles() const;   // generator's css-only.txt
    QStringList expectedEmails() const; // generator's emails.txt
    QString scratch() const { return m_dir.path(); }
    // nginx's log: a line per answer, ending with the bytes sent and the
    // number of the connection that carried it.
    QString accessLog() const { return m_dir.filePath(QStringLiteral("server/access.log")); }

    // Runs tests/fixtures/check_dump.py on a saved host folder; returns its
    // key=value line (missing=..., broken=...) and the details in `details`.
    QString check(const QString& savedHostFolder, QString* details) const;

    static QString sourceFile(const QString& relative);

private:
    QTemporaryDir m_dir;
    int m_port = 0;
    bool m_ok = false;
    QString m_error;
};

// The value of key in a "key=value key=value" line, -1 when absent.
long long CheckValue(const QString& line, const QString& key);
