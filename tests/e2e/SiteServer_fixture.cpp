/*
 * Runs helper scripts as child processes to serve a generated site, and reads the files they leave
 * to tell what a dump of it should contain. The constructor's order is fixed: the server starts
 * first and prints its port, and only then can the generator run, since it is given the origin
 * with that port. A failed step leaves a message and ok() false, so callers check that before
 * using the rest. The destructor stops the server whenever a port was obtained, even if the
 * generator failed afterwards.
 */
#include "SiteServer.h"

#include "testkit/SourceTree.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// True only for a normal exit with code 0. A program that cannot be started also ends in the "did
// not finish" branch, where out is left untouched. Either output pointer may be null.
bool Run(const QString& program, const QStringList& arguments, QString* out, QString* err, int timeoutMs = 120000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        if (err)
            *err = program + QStringLiteral(" did not finish");
        return false;
    }
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    if (err)
        *err = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

QString SiteServer::sourceFile(const QString& relative)
{
    return SourcePath(relative);
}

SiteServer::SiteServer(int pages, bool sitemap, int seed)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("gen/site"));
    QString out;
    QString err;
    if (!Run(sourceFile(QStringLiteral("tools/site-server.sh")),
             {QStringLiteral("start"), m_dir.filePath(QStringLiteral("gen/site")),
              m_dir.filePath(QStringLiteral("server"))},
             &out, &err)) {
        m_error = QStringLiteral("nginx did not start: ") + err;
        return;
    }
    // Text that is not a number gives 0, which leaves m_ok false and keeps the destructor from
    // asking for a stop.
    m_port = out.trimmed().toInt();
    QStringList generator{sourceFile(QStringLiteral("tests/fixtures/gen_site.py")),
                          QStringLiteral("--pages"),
                          QString::number(pages),
                          QStringLiteral("--seed"),
                          QString::number(seed),
                          QStringLiteral("--origin"),
                          origin(),
                          generatedFolder()};
    if (sitemap)
        generator << QStringLiteral("--sitemap");
    if (!Run(QStringLiteral("python3"), generator, &out, &err)) {
        m_error = QStringLiteral("site generator failed: ") + err;
        return;
    }
    m_ok = m_port > 0;
}

SiteServer::~SiteServer()
{
    if (m_port > 0)
        Run(sourceFile(QStringLiteral("tools/site-server.sh")),
            {QStringLiteral("stop"), m_dir.filePath(QStringLiteral("server"))}, nullptr, nullptr);
}

QStringList SiteServer::expectedFiles() const
{
    return Lines(generatedFolder() + QStringLiteral("/files.txt"));
}
QStringList SiteServer::cssOnlyFiles() const
{
    return Lines(generatedFolder() + QStringLiteral("/css-only.txt"));
}
QStringList SiteServer::expectedEmails() const
{
    return Lines(generatedFolder() + QStringLiteral("/emails.txt"));
}

QString SiteServer::check(const QString& savedHostFolder, QString* details) const
{
    QString out;
    QString err;
    // The exit result is ignored because the verdict is in the printed line; with no output,
    // CheckValue gives -1 for every key.
    Run(QStringLiteral("python3"),
        {sourceFile(QStringLiteral("tests/fixtures/check_dump.py")), QStringLiteral("--site"), generatedFolder(),
         QStringLiteral("--origin"), origin(), QStringLiteral("--verbose"), savedHostFolder},
        &out, &err);
    if (details)
        *details = err;
    return out.trimmed();
}

long long CheckValue(const QString& line, const QString& key)
{
    // The key must start the line or follow a space, so "broken" is not found inside "unbroken=3".
    // Only digits count as a value: "missing=-2" gives -1, as an absent key does.
    const QRegularExpression pattern(QStringLiteral("(?:^| )") + QRegularExpression::escape(key)
                                     + QStringLiteral("=(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(line);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}
