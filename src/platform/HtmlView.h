#pragma once
// A view of an HTML page that came from a server: the text is shown as rich
// text, nothing in it runs (no scripts), nothing is loaded from disk or the
// network (no file: base, no pictures or style sheets fetched), and a link
// the person clicks opens in the system browser when it is a web or mail
// address. The page is given as text; no temporary file is needed.

#include <QTextBrowser>
#include <QUrl>

namespace platform {

class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);

    // Replaces the page. baseUrl resolves relative links the person clicks
    // (never used to load anything).
    void SetPage(const QString& html, const QUrl& baseUrl = QUrl());
    QUrl BaseUrl() const { return m_base; }

    // Whether an address may be handed to the system browser.
    static bool OpensInBrowser(const QUrl& url);

    // Resources the page names are never fetched: always empty.
    QVariant loadResource(int type, const QUrl& name) override;

Q_SIGNALS:
    // A link was clicked; url is absolute. Emitted also when the browser is
    // not asked (an address of another kind).
    void LinkClicked(const QUrl& url);

private:
    void onAnchorClicked(const QUrl& link);

    QUrl m_base;
};

} // namespace platform
