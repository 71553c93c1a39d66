#pragma once
// Opening an address in the default web browser and a file or folder with
// its default application. Behind an interface so tests record the requests
// instead of starting programs.

#include <QString>
#include <QUrl>
#include <QList>

namespace platform {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Returns whether the system accepted the request.
    virtual bool OpenUrl(const QUrl& url) = 0;
    virtual bool OpenFile(const QString& path) = 0;

    static DesktopServices& Current();
    // Installs a service (nullptr restores the system one). Not owned.
    static void Install(DesktopServices* services);
};

class SystemDesktopServices : public DesktopServices {
public:
    bool OpenUrl(const QUrl& url) override;
    bool OpenFile(const QString& path) override;
};

// Records what would have been opened.
class RecordingDesktopServices : public DesktopServices {
public:
    bool OpenUrl(const QUrl& url) override
    {
        urls.append(url);
        return true;
    }
    bool OpenFile(const QString& path) override
    {
        files.append(path);
        return true;
    }
    QList<QUrl> urls;
    QList<QString> files;
};

} // namespace platform
