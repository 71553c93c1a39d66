#include "platform/HtmlView.h"

#include "platform/DesktopServices.h"

namespace platform {

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent)
{
    // Links are ours to handle: the browser would otherwise try to load
    // them into itself (from disk for relative ones).
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::onAnchorClicked);
}

void HtmlView::SetPage(const QString& html, const QUrl& baseUrl)
{
    m_base = baseUrl;
    setSearchPaths({});
    setHtml(html);
}

bool HtmlView::OpensInBrowser(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http")
               || scheme == QLatin1String("mailto"));
}

QVariant HtmlView::loadResource(int type, const QUrl& name)
{
    // Pictures, style sheets and frames named by the page are not fetched:
    // reading them would reach the disk or the network on the page's say.
    Q_UNUSED(type);
    Q_UNUSED(name);
    return {};
}

void HtmlView::onAnchorClicked(const QUrl& link)
{
    const QUrl url = m_base.isValid() ? m_base.resolved(link) : link;
    Q_EMIT LinkClicked(url);
    if (OpensInBrowser(url))
        DesktopServices::Current().OpenUrl(url);
}

} // namespace platform
