#include "about/cVersionChecker.h"

#include "about/Dlg_Progress.h"
#include "common/MessageDialog.h"
#include "common/NamedTexts.h"
#include "platform/MakerServer.h"
#include "platform/TrustedAuthorities.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

cVersionChecker::cVersionChecker() : m_network(new QNetworkAccessManager(this)) {}

cVersionChecker::~cVersionChecker() = default;

QString cVersionChecker::VersionQueryPath(const QString& sku)
{
    return QStringLiteral("/pads/getversion.php?sku=") + QString::fromLatin1(QUrl::toPercentEncoding(sku))
           + QStringLiteral("&os=win");
}

void cVersionChecker::Check(const QString& sku, const QString& appName, bool manual)
{
    m_sku = sku;
    m_appName = appName;
    m_manual = manual;
    m_stage = Stage::VersionQuery;

    if (manual) {
        Dlg_Progress& progress = Dlg_Progress::Instance();
        progress.SetStatus(kCheckForUpdates::kCheckingForUpdates());
        progress.SetMaximum(0);
        progress.ShowCancelButton(true);
        m_cancelConnection = connect(&progress, &Dlg_Progress::CancelRequested, this, [this] {
            m_cancelled = true;
            if (m_reply)
                m_reply->abort();
        });
        progress.Show();
    }

    QNetworkRequest request(platform::MakerServerUrl(VersionQueryPath(sku)));
    request.setTransferTimeout(30000);
    platform::TrustedAuthorities::Apply(request);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &cVersionChecker::Event_VersionQueryFinished);
}

void cVersionChecker::Event_VersionQueryFinished()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply)
        return;
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QByteArray answer = failed ? QByteArray() : reply->readAll().trimmed();
    reply->deleteLater();
    if (m_manual) {
        disconnect(m_cancelConnection);
        Dlg_Progress::CloseIfOpen();
    }
    Q_EMIT VersionAnswer(answer, failed);

    if (m_manual && !m_cancelled && (failed || answer.isEmpty())) {
        ShowMessageDialog(MessageDialogKind::Stop, kCheckForUpdates::kSoftwareUpdate(),
                          kCheckForUpdates::kErrorContactingServer(), QString(), QStringLiteral("OK"), QString(),
                          QString(), false, false, nullptr, false);
    }
    deleteLater();
}
