#include "about/Dlg_VersionHistory.h"

#include "platform/MakerServer.h"
#include "platform/TrustedAuthorities.h"

#include <QEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

Dlg_VersionHistory::Dlg_VersionHistory(const QString& title, const QString& sku, const QString& fromVersion,
                                       const QString& toVersion)
    : QDialog(nullptr), mSKU(sku), mFromVersion(fromVersion), mToVersion(toVersion),
      m_network(new QNetworkAccessManager(this))
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    HTMLViewer1 = new QTextBrowser(this);
    // The page is shown as text and pictures of its own; links open in the
    // browser, nothing is fetched from other hosts.
    HTMLViewer1->setOpenExternalLinks(true);
    layout->addWidget(HTMLViewer1);
    resize(560, 420);
}

Dlg_VersionHistory::~Dlg_VersionHistory() = default;

void Dlg_VersionHistory::Show()
{
    setWindowModality(Qt::ApplicationModal);
    show();
}

QString Dlg_VersionHistory::PagePath() const
{
    const auto value = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    return QStringLiteral("/store/getnews.php?sku=") + value(mSKU) + QStringLiteral("&fromversion=")
           + value(mFromVersion) + QStringLiteral("&toversion=") + value(mToVersion)
           + QStringLiteral("&output=html");
}

bool Dlg_VersionHistory::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activated();
    return QDialog::event(event);
}

void Dlg_VersionHistory::Event_Activated()
{
    if (m_reply)
        return;
    QNetworkRequest request(platform::MakerServerUrl(PagePath()));
    request.setTransferTimeout(30000);
    platform::TrustedAuthorities::Apply(request);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &Dlg_VersionHistory::PageArrived);
}

void Dlg_VersionHistory::PageArrived()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply)
        return;
    if (reply->error() == QNetworkReply::NoError)
        HTMLViewer1->setHtml(QString::fromUtf8(reply->readAll()));
    else
        HTMLViewer1->setPlainText(reply->errorString());
    reply->deleteLater();
    m_reply = nullptr;
}
