#pragma once
// One update check: asks the maker's server for the current version of the
// product. The caller makes a new object per check and keeps no reference;
// the object deletes itself when its request is over.

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class cVersionChecker : public QObject {
    Q_OBJECT
public:
    enum class Stage { VersionQuery };

    cVersionChecker();
    ~cVersionChecker() override;

    // Keeps the three values and sends the version query; returns at once.
    // With manual true the user sees the progress and every outcome; with
    // manual false a failed check shows nothing.
    void Check(const QString& sku, const QString& appName, bool manual);

    const QString& mSKU() const { return m_sku; }
    const QString& mAppName() const { return m_appName; }
    bool mManual() const { return m_manual; }
    Stage mStage() const { return m_stage; }

    // The address of the version query for a product number.
    static QString VersionQueryPath(const QString& sku);

Q_SIGNALS:
    // The server's answer to the version query (empty on failure).
    void VersionAnswer(const QByteArray& answer, bool failed);

private:
    void Event_VersionQueryFinished();

    QString m_sku;
    QString m_appName;
    bool m_manual = false;
    bool m_cancelled = false;
    QMetaObject::Connection m_cancelConnection;
    Stage m_stage = Stage::VersionQuery;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
};
