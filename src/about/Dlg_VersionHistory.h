#pragma once
// The what's-new window: a new window for each use, showing the maker's
// page of changes between two versions.

#include <QDialog>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

class Dlg_VersionHistory : public QDialog {
    Q_OBJECT
public:
    Dlg_VersionHistory(const QString& title, const QString& sku, const QString& fromVersion,
                       const QString& toVersion);
    ~Dlg_VersionHistory() override;

    // Shows the window without a parent; it is modal to the application but
    // does not block the caller.
    void Show();

    // The page address on the maker's server.
    QString PagePath() const;

    QTextBrowser* HTMLViewer1 = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void Event_Activated();
    void PageArrived();

    QString mSKU;
    QString mFromVersion;
    QString mToVersion;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
};
